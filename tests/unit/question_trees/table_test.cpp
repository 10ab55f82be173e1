// The service table: key order, entries, insertion and lookups.
#include <gtest/gtest.h>

#include "PLATE_FORME/question_trees/gest_table_des_services.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "qt_fixture.hpp"

namespace {

using namespace gest_table_des_services;
using interface_environnement::comm_behaviour_type;

// The three parts are given in the order in which less_than compares them.
clef key(const std::string& m, const std::string& q, const std::string& o) { return create_clef(V(m), V(q), V(o)); }

// Everything but the key and the executable is fixed, so two entries with the same key differ
// exactly when their executables do. The tests use that to tell a conflicting entry from a
// repeated one.
tab_serv_entry service(const clef& k, const std::string& exe) {
  tab_serv_entry e;
  create_service_entry(e, k, V("svc"), V(exe), comm_behaviour_type::COMM_STD_OUT, true, V("-p"));
  return e;
}

TEST(ServiceTable, KeyOrder) {
  qt_dir();
  // An empty last part sorts before a filled one. The later checks show that an earlier part
  // outweighs those after it: "A" with "z" comes before "B" with "a".
  EXPECT_TRUE(less_than(key("M", "a", ""), key("M", "a", "S")));
  EXPECT_FALSE(less_than(key("M", "a", "S"), key("M", "a", "")));
  EXPECT_TRUE(less_than(key("A", "z", ""), key("B", "a", "")));
  EXPECT_TRUE(less_than(key("M", "a", "Z"), key("M", "b", "A")));
}

TEST(ServiceTable, EqualKeysAreRefused) {
  qt_dir();
  table_service ts;
  create_table_service(ts);
  add_ts_entry(ts, service(key("M", "q", "o"), "one"));
  ::testing::internal::CaptureStdout();
  const std::size_t mark = trace_mark();
  // Same key but another executable: this is a conflict, reported to the user through the display
  // as well as raised.
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { add_ts_entry(ts, service(key("M", "q", "o"), "two")); }));
  // Shown through the display (no catalogue here: the id and the parameter).
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            std::string(55, '=') + "\nMessage # 53 - M-o-q\n" + std::string(55, '=') + "\n");
  // Searched for instead of compared whole, since the call writes other trace lines too. The trace
  // orders the key as M-q-o, while the message above shows M-o-q.
  EXPECT_NE(traces_since(mark).find("GEST_TABLE_DES_SERVICES.\"<\" : entrees egales! (M-q-o)\n"), std::string::npos);
  // The refused entry was not inserted, so the table still holds the first one.
  EXPECT_EQ(internal_table::taille_liste(ts), 1);
  // The same entry again: "already exists", no message.
  ::testing::internal::CaptureStdout();
  const std::size_t mark2 = trace_mark();
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { add_ts_entry(ts, service(key("M", "q", "o"), "one")); }));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  const std::string t = traces_since(mark2);
  EXPECT_NE(t.find("ADD_TS_ENTRY : The entry (M-q-o)\t\t -> UN_SERVICE = svc, one, -p, TRUE already exists in the "
                   "table this should not happend"),
            std::string::npos);
  // The duplicate is found before the key comparison gets to complain, so the two refusals stay
  // distinct in the traces.
  EXPECT_EQ(t.find("entrees egales"), std::string::npos);
}

TEST(ServiceTable, Entries) {
  qt_dir();
  tab_serv_entry never;
  // An entry that was never filled has kind NONE and is not protocol safe; compare with the state
  // after destruction below.
  EXPECT_EQ(never.tp_service, type_tab_entry::NONE);
  EXPECT_FALSE(never.protocol_safe);
  tab_serv_entry o;
  create_option_entry(o, key("M", "opt", "L"), V("v"), V("-v"));
  EXPECT_TRUE(is_option(o));
  // An option is given the named-pipe behaviour although its creation call names none.
  EXPECT_EQ(o.comm_behav, comm_behaviour_type::COMM_NAMMED_PIPE);
  EXPECT_FALSE(o.protocol_safe);
  EXPECT_EQ(get_real_parameter(o), V("-v"));
  const tab_serv_entry s = service(key("M", "q", ""), "exe");
  EXPECT_EQ(services_fichiers::get_path(get_path_executable(s)), "exe");
  EXPECT_EQ(get_serv_comm_protocol(s), comm_behaviour_type::COMM_STD_OUT);
  const std::size_t mark = trace_mark();
  // The accessors check the kind of entry in both directions: a service has no real parameter, and
  // an option has no parameters, executable or protocol flag. Each refusal leaves one trace line.
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { get_real_parameter(s); }));
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { get_parameters(o); }));
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { get_path_executable(o); }));
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { is_protocol_safe(o); }));
  EXPECT_EQ(traces_since(mark),
            "GET_REAL_PARAMETER : not an option\nGET_PARAMETERS : not a service entry\n"
            "GET_PATH_EXECUTABLE : not a service entry\nIS_PROTOCOL_SAFE : not a service entry\n");
  // Destroying does not bring back the default state: the kind returns to NONE, but protocol_safe
  // becomes true where a fresh entry has false.
  destroy_ts_entry(o);
  EXPECT_EQ(o.tp_service, type_tab_entry::NONE);
  EXPECT_EQ(o.comm_behav, comm_behaviour_type::COMM_NAMMED_PIPE);
  EXPECT_TRUE(o.protocol_safe);
  EXPECT_EQ(o.the_value, V(""));
  EXPECT_TRUE(raises<types_predefinis::not_implemented>([] { save_service_table({}, {}); }));
}

TEST(ServiceTable, Lookups) {
  qt_dir();
  table_service ts;
  create_table_service(ts);
  // Inserted in reverse key order. The executable's name is the rank expected after sorting, and
  // positions count from 1.
  add_ts_entry(ts, service(key("M", "c", ""), "3"));
  add_ts_entry(ts, service(key("M", "a", "S"), "2"));
  add_ts_entry(ts, service(key("M", "a", ""), "1"));
  EXPECT_EQ(access_entry(ts, 1).tool_path, V("1"));
  EXPECT_EQ(access_entry(ts, 3).tool_path, V("3"));
  EXPECT_TRUE(is_entry_in_table(key("M", "a", "S"), ts));
  EXPECT_FALSE(is_entry_in_table(key("M", "a", "T"), ts));
  std::size_t mark = trace_mark();
  // The missing key falls between two present ones, "a" and "c", so the search cannot fail merely
  // by running off an end.
  EXPECT_TRUE(raises<gest_table_des_services_error>([&] { get_ts_entry(ts, key("M", "b", "")); }));
  const std::string t = traces_since(mark);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // traces begin with the call line and the table's dump, its smallest key first.
  EXPECT_EQ(t.rfind("--> GET_TS_ENTRY (TS, M-b)\n  Table des services \n  -----------------------\n"
                    "     (M-a-)\t\t -> UN_SERVICE = svc, 1, -p, TRUE\n",
                    0),
            0u);
  EXPECT_NE(t.find("GET_TS_ENTRY : The entry for which the key is provided is not in table"), std::string::npos);
  EXPECT_EQ(get_ts_entry(ts, key("M", "c", "")).tool_path, V("3"));
  delete_ts_entry(ts, key("M", "a", "S"));
  EXPECT_EQ(internal_table::taille_liste(ts), 2);
  EXPECT_FALSE(is_entry_in_table(key("M", "a", "S"), ts));
}

TEST(ServiceTable, Initialisation) {
  qt_dir();
  // The set-up in qt_dir has already initialised the unit, and a second initialisation is refused.
  EXPECT_TRUE(raises<gest_table_des_services_error>([] { init_gest_table_des_services(); }));
  // Made while the unit is still initialised, so that the failure checked below comes from the
  // lookup alone.
  const clef k = key("M", "a", "");
  term_gest_table_des_services();
  table_service ts;
  const std::size_t mark = trace_mark();
  EXPECT_TRUE(raises<gest_table_des_services_not_initialized>([&] { is_entry_in_table(k, ts); }));
  // The entry line comes before the check.
  EXPECT_EQ(traces_since(mark), "--> IS_ENTRY_IN_TABLE ((M-a-), TS)\n");
  EXPECT_TRUE(raises<gest_table_des_services_not_initialized>([&] { create_table_service(ts); }));
  // The set-up runs once per process and will not redo this, so the unit must be initialised again
  // for the tests that follow.
  init_gest_table_des_services();
}

} // namespace
