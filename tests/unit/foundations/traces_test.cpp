// Trace state lives for the whole process: each case runs in a child.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

using namespace utilitaires_traces;
using C = categorie_de_traces;

namespace {

// The trace file is called root.pid, for instance "t.1234". The number is that of the calling
// process, so the name must be built inside the child.
std::string trace_name(const std::string& root) { return root + "." + std::to_string(::getpid()); }

} // namespace

TEST(Traces, BeforeInitOnlyAfficheTraceWritesInternalErrors) {
  in_child([] {
    bool ok = !is_trace_set(C::internal_error);
    // Only the first call writes. The vstring and blank-line forms stay silent before init_trace,
    // and u_default is not enabled.
    ok &= same("before init", captured([] {
      affiche_trace(C::internal_error, "x", true);
      affiche_trace_vs(C::internal_error, vt_strings::to_vstring("vs"), true);
      affiche_trace_vide(C::internal_error, 2);
      affiche_trace(C::u_default, "dropped", true);
    }), "x\n");
    init_trace("");
    ok &= is_trace_set(C::internal_error);
    // Has no effect: internal_error stays set, as the next check shows.
    disable_trace(C::internal_error);
    ok &= is_trace_set(C::internal_error);
    ok &= same("after empty init", captured([] {
      affiche_trace_vs(C::internal_error, vt_strings::to_vstring("vs"), true);
      affiche_trace(C::internal_error, "ab", false);
      // Continues the open line "ab", so no indentation is put in between. The arrow still counts:
      // "e" comes out 2 blanks further right, and "<-- f" moves back before it is printed.
      affiche_trace(C::internal_error, "--> cd", true);
      affiche_trace_c(C::internal_error, 'e', true);
      affiche_trace_vide(C::internal_error, 2);
      affiche_trace(C::internal_error, "<-- f", true);
    }), "vs\nab--> cd\n  e\n\n\n<-- f\n");
    ok &= !std::filesystem::exists(trace_name(""));
    return ok;
  });
}

TEST(Traces, IndentationRules) {
  in_child([] {
    init_trace("");
    enable_trace(C::u_default);
    bool ok = same("rules", captured([] {
      // A line starting with an entry arrow is printed where it stands and shifts the following
      // ones by 2, as c and f show; an exit arrow shifts back first and stops at 0, as y shows.
      // "--> <-- B" leaves b where it was, while "--> <--" with nothing after it does shift c.
      for (const char* t : {"-->", "<--", "a", "--> <-- B", "b", "--> <--", "c", "<-- x", "<-- y",
                            "d", "<<-- e", "-->x", "f"})
        affiche_trace(C::u_default, t, true);
      disable_trace(C::u_default);
      // Dropped because its category is off, and its arrow does not count either: g keeps the 2
      // blanks left by "-->x".
      affiche_trace(C::u_default, "--> dropped lines keep the indentation", true);
      affiche_trace(C::internal_error, "g", true);
    }), "-->\n<--\na\n--> <-- B\nb\n--> <--\n  c\n<-- x\n<-- y\nd\n<<-- e\n-->x\n  f\n  g\n");
    // 175 entries bring the indentation to 350, a 176th keeps it there.
    const std::string deep = captured([] {
      affiche_trace(C::internal_error, "<-- back to 0", true);
      for (int i = 0; i < 176; ++i) affiche_trace(C::internal_error, "--> in", true);
      affiche_trace(C::internal_error, "z", true);
    });
    // Starting the search at size - 2 skips the final line end and finds the one before it, which
    // leaves just the last line.
    ok &= same("deepest", deep.substr(deep.rfind("\n", deep.size() - 2) + 1), std::string(350, ' ') + "z\n");
    return ok;
  });
}

TEST(Traces, TraceFileOneLinePerCall) {
  in_child([] {
    temp_dir d;
    // The trace file name has no directory, so it is made in the current one.
    if (::chdir(d.path().c_str()) != 0) return false;
    init_trace("t");
    bool ok = same("stdout", captured([] {
      affiche_trace(C::internal_error, "--> A", true);
      // In a file an unfinished text still gets its own line: "ab" and "cd" are apart here,
      // whereas standard output would join them.
      affiche_trace(C::internal_error, "ab", false);
      affiche_trace(C::internal_error, "cd", true);
      affiche_trace_vide(C::internal_error, 2);
      affiche_trace(C::internal_error, "<-- A", true);
      affiche_trace(C::internal_error, "", false);  // empty at indentation 0: adds nothing
    }), "");
    ok &= same("file", read_file(trace_name("t")), "--> A\n  ab\n  cd\n\n\n<-- A\n");
    // A removed file is created anew by the next line.
    std::filesystem::remove(trace_name("t"));
    affiche_trace(C::internal_error, "again", true);
    ok &= same("re-created", read_file(trace_name("t")), "again\n");
    termine_traces();
    // After termine_traces the blank lines are dropped, while affiche_trace goes on adding to the
    // same file.
    affiche_trace_vide(C::internal_error, 3);
    affiche_trace(C::internal_error, "still written", true);
    ok &= same("after termine", read_file(trace_name("t")), "again\nstill written\n");

    // A list from its current element to its last; the list is unchanged.
    using L = glst_chaine_variables::internal_glst_chv;
    L::liste l;
    for (const char* s : {"1", "2", "3", "4", "5"}) l = L::ajouter_queue(vt_strings::to_vstring(s), l);
    // Makes "3" the current element, so the trace must begin there and leave out 1 and 2.
    l = L::nieme_element(l, 3);
    const L::liste before = l;
    affiche_trace_li(C::internal_error, l);
    ok &= l == before;
    ok &= same("list", read_file(trace_name("t")), "again\nstill written\n3\n4\n5\n");
    std::error_code ec;
    // Leaves the temporary directory before d is destroyed; the form with an error code does not
    // throw on a failing change.
    std::filesystem::current_path("/", ec);
    return ok;
  });
}

TEST(Traces, FailedAppendKeepsAnExistingFile) {
  in_child([] {
    temp_dir d;
    if (::chdir(d.path().c_str()) != 0) return false;
    init_trace("full");
    // Every write to this trace file fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", trace_name("full"));
    bool ok = true;
    // A trace that cannot be written must not disturb the traced program, so any exception here
    // counts as a failure.
    try {
      affiche_trace(C::internal_error, "lost line", true);
    } catch (const std::exception& e) {
      std::cerr << "unexpected failure " << e.what() << "\n";
      ok = false;
    }
    ok &= std::filesystem::is_symlink(trace_name("full"));
    // The failed line left no slot in use.
    const presentation::fic_txt slot = presentation::create(services_fichiers::create_file_link("probe"));
    ok &= slot.n == 1;
    presentation::close(slot);
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    return ok;
  });
}

TEST(Traces, RefusedArguments) {
  in_child([] {
    bool ok = false;
    try {
      // 80 characters are the longest root accepted, as the later call shows; 81 are refused.
      init_trace(std::string(81, 'r'));
    } catch (const range_failure&) {
      ok = true;
    }
    ok &= !is_trace_set(C::internal_error);  // nothing changed
    try {
      enable_trace(static_cast<C>(41));
      ok = false;
    } catch (const range_failure&) {
    }
    init_trace(std::string(80, 'r'));
    ok &= is_trace_set(C::internal_error);
    return ok;
  });
}
