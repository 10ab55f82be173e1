// What the administration tools' bodies share: catalogue messages, plain and
// history output, the multi-choice over a list of names, the names of every
// group and user, the "-all/-group/-usr" first argument, and the frame that
// holds the administration lock around a run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_tool_context.hpp"

namespace admin_dialogs {

std::string msg(int n);
std::string msg(int n, const std::string& p);
void plain(const std::string& text);
void history(const std::string& text);

// The chosen names, in the order of the dialog's result.
std::vector<std::string> choose(const std::vector<std::string>& names, const std::string& prompt,
                                const std::string& title);

// Each name chosen in a dialog over names (catalogue messages prompt and
// title), announced in the history with message each (the name as its
// parameter) before act runs on it.
void for_each_chosen(const std::vector<std::string>& names, int prompt, int title, int each,
                     const std::function<void(const std::string&)>& act);

// Identifiers in table order.
std::vector<std::string> group_ids();
std::vector<std::string> user_ids();

enum class target { all, group, user };

// The first argument "-all", "-group" or "-usr"; anything else traces
// "<tool> : Bad argument, it should be -all, -group or -usr." and panics.
// A second argument is a language (ignored, said so) or reported as ignored.
target read_target_arguments(const std::string& tool);

// A body that cannot be cancelled.
struct no_cancel {};

// Takes the administration lock (a tool already running: nothing done),
// runs the body and gives the lock back however the body ends; a cancel
// (Cancel) ends the run normally.
template <class Cancel = no_cancel, class Body>
void run_with_lock(Body body) {
  try {
    admin_tool_context::init_admin_tool_context(false);
  } catch (const admin_tool_context::admin_currently_running&) {
    return;
  }
  try {
    body();
  } catch (const Cancel&) {
  } catch (...) {
    admin_tool_context::term_admin_tool_context();
    throw;
  }
  admin_tool_context::term_admin_tool_context();
}

} // namespace admin_dialogs
