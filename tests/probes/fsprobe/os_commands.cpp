// Commands over the rest of interface_os and the per-user log: run, cwd,
// pipe, sock, file, mail, log.
#include <vector>

#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/log_file_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/images.hpp"
#include "probe.hpp"

namespace fsprobe {

namespace {

using services_fichiers::create_file_link;
using glst = glst_chaine_variables::internal_glst_chv;

// Frames above this are refused before they are read.
constexpr int max_frame = 1 << 20;

bool flag(const std::string& a, const char* yes, const char* no) {
  if (a == yes) return true;
  if (a == no) return false;
  throw usage_error{std::string(yes) + "|" + no};
}

glst::liste lines_from(const args& a, std::size_t from) {
  glst::liste l;
  for (std::size_t i = from; i < a.size(); ++i) l = glst::ajouter_queue(vt_strings::to_vstring(a[i]), l);
  return l;
}

void run(const args& a) {
  const bool bg = flag(arg(a, 1), "bg", "fg");
  const auto w = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
  interface_os::executer_programme(create_file_link(arg(a, 0)), w(2), w(3), w(4), w(5), bg);
  say("ok");
}

void pipe(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "create") {
    const auto path = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::tub_comm, arg(a, 1), "",
                                                   "", "", "", number(arg(a, 2)), false);
    interface_os::create_tube(path);
    say(services_fichiers::get_path(path));
  } else if (op == "write") {
    interface_os::desc_tube t =
        interface_os::open_tube(create_file_link(arg(a, 1)), {}, interface_os::mode_tube::ecriture);
    for (std::size_t i = 2; i < a.size(); ++i) interface_os::write_tube(t, a[i], true);
    interface_os::close_tube(t);
    say("ok");
  } else if (op == "read") {
    const int count = number(arg(a, 2));
    const bool blocking = flag(arg(a, 3), "block", "poll");
    std::vector<char> buf(a.size() > 4 ? static_cast<std::size_t>(number(a[4])) : 350);
    interface_os::desc_tube t =
        interface_os::open_tube(create_file_link(arg(a, 1)), {}, interface_os::mode_tube::lecture);
    for (int i = 0; i < count; ++i) {
      int l = 0;
      try {
        l = interface_os::read_tube(t, buf, blocking);
      } catch (const interface_os::frame_too_long& e) {
        say("refused " + std::to_string(e.length) + (e.channel_closed ? ", closed" : ", read off"));
        if (e.channel_closed) throw;
        continue;
      }
      say(std::to_string(l) + ":" + std::string(buf.data(), static_cast<std::size_t>(l)));
    }
    interface_os::close_tube(t);
  } else {
    throw usage_error{"pipe create|write|read"};
  }
}

void sock(const args& a) {
  if (arg(a, 0) != "serve") throw usage_error{"sock serve SERVICE PORT COUNT [REPLY...]"};
  const int listening = interface_os::get_service_port(arg(a, 1), number(arg(a, 2)));
  const int s = interface_os::accept_connexion(listening);
  const int count = number(arg(a, 3));
  for (int i = 0; i < count; ++i) {
    interface_os::quatre_car size{};
    interface_os::read_socket(s, 4, size);
    const int l = interface_os::conv_ch_int_32(size);
    if (l < 0 || l > max_frame) throw usage_error{"frame length " + std::to_string(l)};
    std::vector<char> text(static_cast<std::size_t>(l));
    interface_os::read_socket(s, l, text);
    say(std::to_string(l) + ":" + std::string(text.begin(), text.end()));
  }
  for (std::size_t i = 4; i < a.size(); ++i) {
    const interface_os::quatre_car size = interface_os::conv_ent_32_ch(static_cast<int>(a[i].size()));
    interface_os::write_socket(s, std::string(size.data(), 4) + a[i]);
  }
  interface_os::close_socket(s, true);
  interface_os::close_socket(listening, false);
  say("ok");
}

void file(const args& a) {
  const std::string& op = arg(a, 0);
  const auto p = [&](std::size_t i) { return create_file_link(arg(a, i)); };
  if (op == "copy") interface_os::copy_bin_file(p(1), p(2));
  else if (op == "move") interface_os::move_bin_file(p(1), p(2));
  else if (op == "copydir") interface_os::copy_directory(p(1), p(2));
  else if (op == "deldir") interface_os::delete_directory(p(1));
  else if (op == "size") return say(interface_os::get_file_size(a.size() > 1 ? p(1) : services_fichiers::empty_file_link));
  else if (op == "lines") return say(std::to_string(interface_os::get_file_size_in_lines(p(1))));
  else throw usage_error{"file copy|move|copydir|deldir|size|lines"};
  say("ok");
}

void mail(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "lines") {
    interface_os::send_mail(arg(a, 1), arg(a, 2), std::vector<std::string>(a.begin() + 3, a.end()));
  } else if (op == "send") {
    interface_os::send_file(arg(a, 1), arg(a, 2), create_file_link(arg(a, 3)), flag(arg(a, 4), "TRUE", "FALSE"));
  } else {
    throw usage_error{"mail lines|send"};
  }
  say("ok");
}

void log(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "user") {
    log_file_management::send_message_to_user(vt_strings::to_vstring(arg(a, 1)), lines_from(a, 2));
  } else if (op == "group") {
    log_file_management::send_message_to_group(vt_strings::to_vstring(arg(a, 1)), lines_from(a, 2));
  } else if (op == "all") {
    log_file_management::send_message_to_all(lines_from(a, 1));
  } else if (op == "test") {
    return say(images::boolean(log_file_management::is_there_a_message_to_display()));
  } else if (op == "read") {
    const glst::liste l = log_file_management::get_message_to_display();
    say(std::to_string(glst::taille_liste(l)));
    for (glst::liste c = glst::premier_element(l); !glst::el_courant_est_vide(c); c = glst::suivant(c))
      say(vt_strings::to_string(glst::contenu(c)));
    return;
  } else {
    throw usage_error{"log user|group|all|test|read"};
  }
  say("ok");
}

} // namespace

void add_os_commands(std::map<std::string, command>& table) {
  table["run"] = run;
  table["cwd"] = [](const args&) { say(interface_os::get_current_directory_path()); };
  table["pipe"] = pipe;
  table["sock"] = sock;
  table["file"] = file;
  table["mail"] = mail;
  table["log"] = log;
}

} // namespace fsprobe
