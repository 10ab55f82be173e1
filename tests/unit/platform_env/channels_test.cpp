// Descriptors, registrations, sides and suspended connections.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "env_fixture.hpp"

namespace {

using C = ie::comm_behaviour_type;
using ie::canal_descriptor;

std::string path_of(const canal_descriptor& c) { return services_fichiers::get_path(c.file_name); }

// The length is tested first because the unsigned subtraction would wrap for a text shorter than
// the tail. Only tails are compared, as the directory of the channel files differs from run to
// run.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Registrations, NumbersSlotsRefusalsAndRelease) {
  // The checks are gathered in ok, which the body returns. Since && stops at the first false
  // value, a failed check also skips the guarded calls after it, and the first message printed is
  // the one to look at.
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    const std::string pid = std::to_string(::getpid());
    canal_descriptor in, out, one;
    // A pair takes two slots and two file numbers. Slots count from 1 and numbers from 0, so in
    // gets slot 1 with suffix .0 and out gets slot 2 with suffix .1.
    ie::get_registration(in, out, C::COMM_NAMMED_PIPE);
    bool ok = in.low_level_descriptor == 1 && out.low_level_descriptor == 2 &&
              ends_with(path_of(in), "tube_comm_in." + pid + ".0") &&
              ends_with(path_of(out), "tube_comm_out." + pid + ".1");
    struct stat sb {};
    ok = ok && ::stat(path_of(in).c_str(), &sb) == 0 && S_ISFIFO(sb.st_mode);
    ok = ok && same("image", ie::canal_descriptor_to_string(in), "( 1-COMM_NAMMED_PIPE-" + path_of(in) + ")") &&
         same("empty", ie::canal_descriptor_to_string(ie::no_connexion), "(-1-NONE-)");
    // Refused kinds take no slot and no number.
    for (C kind : {C::SOCKET, C::COMM_NMS, C::NONE}) {
      ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::get_registration(in, out, kind); });
      ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::get_registration(one, kind); });
    }
    ie::get_registration(one, C::COMM_NAMMED_PIPE);
    // Slot 3 and suffix .2 follow directly on the first pair, which proves that the six refused
    // calls consumed nothing.
    ok = ok && one.low_level_descriptor == 3 && ends_with(path_of(one), "tube_comm." + pid + ".2");
    const std::string t = trace_text(d);
    for (const char* reason :
         {"GET_REGISTRATION : Sockets are not yet supported by this mechanism while they are not a standard "
          "communication scheme\n",
          "GET_REGISTRATION : NMS not implemented\n", "GET_REGISTRATION : this type of registration is not legal (10)\n",
          "GET_REGISTRATION : NMS not any more suported\n",
          "GET_REGISTRATION : this type of registration is not legal (9)\n"})
      ok = ok && contains("trace", t, reason);
    // A release removes the pipe and hands the slot out again.
    const std::string released = path_of(in);
    ie::release_registration(in);
    ok = ok && in == ie::no_connexion && !std::filesystem::exists(released);
    ie::get_registration(one, C::COMM_NAMMED_PIPE);
    ok = ok && one.low_level_descriptor == 1;
    // The file services' stop skips the pipe already removed.
    ok = ok && !raises<vantor_failure>([] { services_fichiers::term_services_fichiers(); });
    // The file services are started again because the registrations below need them. The slots in
    // use are not affected by the stop: the loop still goes on from slot 4.
    services_fichiers::init_services_fichiers(true);
    // Slots 1 to 60 in use: the next registration is refused. No channel
    // file name comes back, the released one included.
    std::set<std::string> names = {released, path_of(out), path_of(one)};
    // Three names are there at the start and the loop adds one for each of slots 4 to 60, that is
    // 57. The set must then hold 60; a repeated name would make it smaller than the count.
    std::size_t made = 3;
    for (int i = 4; i <= ie::nb_max_tubes; ++i) {
      ie::get_registration(one, C::COMM_NAMMED_PIPE);
      names.insert(path_of(one));
      ++made;
    }
    ok = ok && same("distinct names", std::to_string(names.size()), std::to_string(made));
    // The last slot is still handed out normally; only the call after it is refused.
    ok = ok && one.low_level_descriptor == 60 &&
         raises<ie::catastrophe_avec_environnement>([&] { ie::get_registration(one, C::COMM_NAMMED_PIPE); }) &&
         contains("trace", trace_text(d), "GET_ONE_TUBE : No more file descriptor\n");
    return ok;
  });
}

TEST(Registrations, StandardOutputFilesAreNeverReused) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    const std::string pid = std::to_string(::getpid());
    canal_descriptor a, b, one;
    ie::get_registration(a, b, C::COMM_STD_OUT);
    struct stat sb {};
    // The files exist as soon as the registration returns: regular, empty, and readable and
    // writable by their owner alone.
    bool ok = ends_with(path_of(a), "file_comm_in." + pid + ".0") && ends_with(path_of(b), "file_comm_out." + pid + ".1") &&
              ::stat(path_of(a).c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && (sb.st_mode & 0777) == 0600 &&
              sb.st_size == 0;
    // A file left under the next name is not taken for this tool's output.
    const std::string next = std::filesystem::path(path_of(a)).parent_path() / ("file_comm." + pid + ".2");
    write_file(next, "old text\n");
    ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::get_registration(one, C::COMM_STD_OUT); }) &&
         read_file(next) == "old text\n";
    // Neither the refused file's slot nor its number is handed out again.
    ie::get_registration(one, C::COMM_STD_OUT);
    ok = ok && one.low_level_descriptor == 3 && ends_with(path_of(one), "file_comm." + pid + ".3");
    const std::string released = path_of(one);
    // Releasing removes regular files from the disk as it does pipes.
    ie::release_registration(one);
    return ok && !std::filesystem::exists(released);
  });
}

TEST(Sides, RefusalsAndTheOneWayClientOutput) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL);
    // No side is set yet, so reading either input raises, and an empty descriptor is not accepted
    // as an input.
    bool ok = raises<ie::catastrophe_avec_environnement>([] { ie::get_client_input_c(); }) &&
              raises<ie::catastrophe_avec_environnement>([] { ie::get_server_input_c(); }) &&
              raises<ie::catastrophe_avec_environnement>([] { ie::set_client_input_c(ie::no_connexion); });
    // The descriptor is built by hand with number 0 and no file, so no registration is needed and
    // no slot is taken.
    const canal_descriptor std_out = ie::create_canal_descriptor(0, C::COMM_STD_OUT, services_fichiers::empty_file_link);
    ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::set_client_input_c(std_out); });
    // For standard output the output alone makes the client side set. The input can then be asked
    // for without an exception and answers no_connexion.
    ie::set_client_output_c(std_out);
    ok = ok && ie::is_client_side_set() && ie::get_client_input_c() == ie::no_connexion;
    vt_strings::vstring m;
    // The side is set but has no input channel, so waiting for a message is refused instead of
    // blocking.
    ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::get_vexa_message(ie::side::CLIENT, m, true); });
    ok = ok && raises<ie::catastrophe_avec_environnement>([&] { ie::get_canal_name(ie::no_connexion); }) &&
         raises<ie::catastrophe_avec_environnement>([&] { ie::get_canal_low_level_desc(ie::no_connexion); });
    ie::reset_canal_client_side();
    ok = ok && !ie::is_client_side_set() &&
         raises<ie::catastrophe_avec_environnement>([] { ie::reset_canal_client_side(); });
    // The trace grows through the whole test and is read once at the end. The checks look for each
    // reason anywhere in it, so they say nothing about the order.
    const std::string t = trace_text(d);
    for (const char* reason :
         {"GET_CLIENT_INPUT_C : Side not set\n", "GET_SERVER_INPUT_C : Chanel_descriptor empty\n",
          "SET_CLIENT_INPUT_C : Bad chanel id\n", "SET_CLIENT_INPUT_C : COMM_STD_OUT means output only for client side\n",
          "GET_VEXA_MESSAGE : this type of registration is not legal (1)\n",
          "GET_CANAL_NAME : not available for chanel having the type NONE\n",
          "RESET_CANAL_CLIENT_SIDE : side is not set!!!\n"})
      ok = ok && contains("trace", t, reason);
    return ok;
  });
}

TEST(Sides, ServerPipesOpenInTheLauncherOrderAndStayForTheRelease) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    canal_descriptor in, out;
    ie::get_registration(in, out, C::COMM_NAMMED_PIPE);
    int peer_out = -1, peer_in = -1;
    // Opening a named pipe blocks until the other end is opened too, so the peer needs its own
    // thread. It opens in first and out second, as the setters below are called; with opposite
    // orders each side would wait for the other forever.
    std::thread tool([&] {
      peer_out = ::open(path_of(in).c_str(), O_WRONLY);
      peer_in = ::open(path_of(out).c_str(), O_RDONLY);
    });
    ie::set_server_input_c(in);
    // One direction is not enough: the side counts as set only once the output is there as well.
    bool ok = !ie::is_server_side_set();
    ie::set_server_output_c(out);
    // The join returns only after both opens of the peer have succeeded or failed. It also has to
    // come before peer_out and peer_in are read for closing.
    tool.join();
    ok = ok && ie::is_server_side_set();
    ie::reset_canal_server_side();
    // The reset only marks the side as unset. Both descriptors stay readable, so the caller can
    // still release their registrations.
    ok = ok && !ie::is_server_side_set() && ie::get_server_input_c() == in && ie::get_server_output_c() == out;
    ::close(peer_out);
    ::close(peer_in);
    return ok;
  });
}

TEST(Suspension, HighestMatchFirstAndFullTable) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::UI_PROXY);
    const canal_descriptor std_out = ie::create_canal_descriptor(0, C::COMM_STD_OUT, services_fichiers::empty_file_link);
    bool ok = raises<ie::catastrophe_avec_environnement>([] { ie::suspend_communication_side(ie::side::CLIENT); });
    for (const char* name : {"s1", "x", "s3", "x", "s5"}) {
      // The suspended connection is filed under the current session name, so the name must be set
      // first. Suspending also leaves the client side unset, which lets the next turn set it
      // again. The name x is used twice, for the second and the fourth entry.
      contexte_global::set_session_name(name);
      ie::set_client_output_c(std_out);
      ie::suspend_communication_side(ie::side::CLIENT);
    }
    // The refused suspension above gave its slot back: five fit.
    ie::set_client_output_c(std_out);
    // The table is full, so the sixth suspension raises and the connection stays in place as the
    // client side.
    ok = ok && raises<ie::too_many_suspended_communications>([] { ie::suspend_communication_side(ie::side::CLIENT); }) &&
         ie::is_client_side_set();
    // A side that is still set cannot be overwritten by a resumed one; it has to be reset first.
    ok = ok && raises<ie::catastrophe_avec_environnement>([] { ie::resume_communication_side(ie::side::CLIENT, "x"); });
    ie::reset_canal_client_side();
    // A connection comes back only on the side it was suspended from, even if the name matches.
    ok = ok && raises<ie::catastrophe_avec_environnement>([] { ie::resume_communication_side(ie::side::SERVER, "x"); }) &&
         raises<ie::catastrophe_avec_environnement>([] { ie::resume_communication_side(ie::side::CLIENT, "none"); });
    ie::resume_communication_side(ie::side::CLIENT, "x");
    // The array counts from 0, so index 3 is the fourth entry and index 1 the second. The search
    // takes the highest match, and the older x stays until the next resume.
    ok = ok && ie::is_client_side_set() && ie::internal::st().suspended_communication_desc[3].is_free &&
         !ie::internal::st().suspended_communication_desc[1].is_free;
    ie::reset_canal_client_side();
    ie::resume_communication_side(ie::side::CLIENT, "x");
    ok = ok && ie::internal::st().suspended_communication_desc[1].is_free;
    const std::string t = trace_text(d);
    for (const char* reason :
         {"SUSPEND_COMMUNICATION_SIDE : You cannot suspend the client side while it is not set\n",
          "GET_ONE_DESC_SUSP_CNX : No more descriptor\n",
          "RESUME_COMMUNICATION_SIDE : You cannot resume the client side while it is already set\n",
          "RESUME_COMMUNICATION_SIDE : The communication you restore was set on CLIENT and you resume it for SERVER\n",
          "RESUME_COMMUNICATION_SIDE : communication none not found\n", " 4\t-> FREE       => FALSE\n",
          "\t   ID         => x\n", "\t   CHANEL_OUT => ( 0-COMM_STD_OUT-)\n"})
      ok = ok && contains("trace", t, reason);
    return ok;
  });
}

} // namespace
