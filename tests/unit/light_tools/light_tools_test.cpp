// Lightweight tool interface: generic list, handles, decoder registry,
// waiting on a list of requests, the shared reading of numbers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

// Checks the library's generic list, handles, command decoder, channel waits and number reading,
// mostly with small records whose values show the order in which a walk met them. The lists are
// rings that hold pointers and own none of the data, so a test empties its list, destroys it and
// frees the records itself. All walks share one cursor, and an element removed during a walk is
// just marked until the outermost walk ends. The decoder keeps its argument array between calls,
// so a parameter pointer is good until the next decode.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

struct Item {
  // The finders are told where the key lies and how wide it is, and compare it there. As the first
  // member it has offset 0.
  uint64_t key;
  int value;
};

// Copies the values in list order through a walk. The first extra argument reaches the action as
// its second parameter, and the action returns null because anything else would end the walk
// early.
std::vector<int> values(CListe l) {
  std::vector<int> out;
  ParcoursListe(l, [](void* d, void* o, void*, void*, void*, void*, void*, void*,
                      void*) -> void* {
    static_cast<std::vector<int>*>(o)->push_back(static_cast<Item*>(d)->value);
    return nullptr;
  }, &out);
  return out;
}

class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    g_vtStandalone = true;
    // Leaves no cursor, so a test does not begin on an element of an earlier test's list.
    ListeInit();
  }
};

TEST_F(Lists, WalkStopsAtFirstNonNullAndPassesArguments) {
  CListe l = CreerListe();
  Item a{1, 1}, b{2, 2}, c{3, 3};
  AjoutFinListe(l, &b);
  AjoutFinListe(l, &c);
  // One call adds at the tail and this one at the head, so 2, 3 and then 1 come out as 1, 2, 3.
  AjoutListe(l, &a);
  EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3}));
  // A lookup: the action returns the record it found, and so does the walk
  // (a whole pointer, not a code that would cut it).
  int seen = 0;
  void* found = ParcoursListe(l, [](void* d, void* n, void* p2, void*, void*, void*, void*,
                                    void*, void* p8) -> void* {
    ++*static_cast<int*>(n);
    // If an argument arrived in the wrong place, the action would return the counter's address,
    // and the comparison with &b below would fail.
    if (p2 != nullptr || p8 != reinterpret_cast<void*>(8)) return n;
    return static_cast<Item*>(d)->value == 2 ? d : nullptr;
  }, &seen, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, reinterpret_cast<void*>(8));
  EXPECT_EQ(found, &b);
  // Two visits for three elements: the walk ended at the match and did not go on to 3.
  EXPECT_EQ(seen, 2);
  Item* heap = new Item{4, 4};
  AjoutListe(l, heap);
  // The new record sits at the head, so a backward walk passes 3, 2 and 1 before it finds it.
  EXPECT_EQ(ParcoursInverse(l, [](void* d, void*, void*, void*, void*, void*, void*, void*,
                                  void*) -> void* {
              return static_cast<Item*>(d)->value == 4 ? d : nullptr;
            }),
            heap);
  // The list holds the bare pointer, so the element has to leave it before the record is deleted.
  EnleveElement(l, heap);
  delete heap;
  ViderListe(l);
  EXPECT_EQ(NbElementListe(l), 0);
  DetruireListe(l);
  DetruireListe(nullptr);
}

TEST_F(Lists, NestedWalksDeferRemovalToTheOutermost) {
  CListe l = CreerListe();
  Item it[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (Item& i : it) AjoutFinListe(l, &i);
  ParcoursListe(l, [](void* d, void* lp, void*, void*, void*, void*, void*, void*,
                      void*) -> void* {
    CListe list = static_cast<CListe>(lp);
    if (static_cast<Item*>(d)->value == 1) {
      CListeSauve save;
      // The inner walk moves the shared cursor. Saved here and restored after it, the cursor is
      // back on 1, and the next element is 2, the neighbour in the array.
      ParcoursSauve(&save);
      // An inner walk removes 3; it stays linked (marked) until the outer
      // walk ends, and is skipped by both.
      ParcoursListe(list, [](void* d2, void* lp2, void*, void*, void*, void*, void*, void*,
                             void*) -> void* {
        if (static_cast<Item*>(d2)->value == 3) EnleveElement(static_cast<CListe>(lp2), d2);
        return nullptr;
      }, list);
      // The two counts differ on purpose: nbElem counts what is linked, the marked 3 included, and
      // NbElementListe counts the live elements. They agree again once the outer walk has ended.
      EXPECT_EQ(list->nbElem, 4);
      EXPECT_EQ(NbElementListe(list), 3);
      ParcoursRestore(&save);
      EXPECT_EQ(ParcoursSuivant(), &static_cast<Item*>(d)[1]);
    }
    EXPECT_NE(static_cast<Item*>(d)->value, 3);
    return nullptr;
  }, l);
  EXPECT_EQ(l->nbElem, 3);
  EXPECT_EQ(values(l), (std::vector<int>{1, 2, 4}));
  // This form reports whether the element was there, so a second removal gives false, where
  // EnleveElement would abort.
  EXPECT_TRUE(EnleveElementSiExiste(l, &it[1]));
  EXPECT_FALSE(EnleveElementSiExiste(l, &it[1]));
  ViderListe(l);
  DetruireListe(l);
}

TEST_F(Lists, CursorOperations) {
  CListe l = CreerListe();
  Item a{1, 1}, b{2, 2}, c{3, 3}, d{4, 4};
  EXPECT_EQ(ListeDernier(l), nullptr);
  AjoutFinListe(l, &a);
  EXPECT_TRUE(UnSeulElement(l));
  // A single element has no neighbours: the walk functions give null and not the ring's header.
  EXPECT_EQ(ParcoursSuivant(), nullptr);
  EXPECT_EQ(ParcoursPrecedent(), nullptr);
  AjoutFinListe(l, &c);
  EXPECT_FALSE(UnSeulElement(l));
  EXPECT_EQ(ParcoursPrecedent(), &a);  // the cursor is on the last element
  ListePremier(l);
  // Traced: from 1, 3 with the cursor on 1, the insertion after it gives 1, 2, 3. With the cursor
  // then on 3, the insertion before it gives 1, 2, 4, 3.
  ParcoursInsereApres(&b);
  ListeDernier(l);
  ParcoursInsereAvant(&d);
  EXPECT_EQ(values(l), (std::vector<int>{1, 2, 4, 3}));
  ListeInit();
  ParcoursInsereApres(&d);  // no cursor: nothing happens
  EXPECT_EQ(NbElementListe(l), 4);
  // AjoutUListe refuses a record that is already in the list. A new one goes to the head, as the
  // next lines show.
  EXPECT_FALSE(AjoutUListe(l, &a));
  Item e{5, 5};
  EXPECT_TRUE(AjoutUListe(l, &e));
  EXPECT_EQ(ListePremier(l), &e);
  // Going back from the first element leads to the header itself, which closes the ring.
  EXPECT_EQ(PrecedentListe(l->pSuc), l);
  uint64_t key = 3;
  // The search goes by the key's bytes, not by address, and returns the record holding them.
  EXPECT_EQ(FindInList(l, IS_POINTER, &key, sizeof key, offsetof(Item, key)), &c);
  key = 9;
  EXPECT_EQ(FindInList(l, IS_POINTER, &key, sizeof key, 0), nullptr);
  ViderListe(l);
  DetruireListe(l);
}

TEST_F(Lists, HashedListOfHandlesFindsByKeyAndWalksPastRemovals) {
  // The list hashes on an unsigned long key that it reaches through the handle's data pointer, at
  // the offset given here. The key must therefore be in place before a handle is added.
  CListe l = LiNew(LiHashULong, IS_HANDLE, offsetof(Item, key));
  std::vector<Handle> hs;
  // Keys 1, 33 and 65 share bucket 1.
  for (uint64_t k : {1u, 33u, 65u, 2u, 40u}) {
    Handle h = NewHandle(sizeof(Item));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(static_cast<Item*>(h->data)->value, 0);  // zero-filled
    *static_cast<Item*>(h->data) = Item{k, static_cast<int>(k)};
    AjoutFinListe(l, h);
    hs.push_back(h);
  }
  EXPECT_EQ(FindInListHashHandleULong(l, 33, offsetof(Item, key)), hs[1]);
  EXPECT_EQ(FindInListHashHandleULong(l, 65, offsetof(Item, key)), hs[2]);
  // 97 comes next in the same steps of 32 as 1, 33 and 65, so it tests a miss among keys that
  // share a bucket: the search has to compare keys and not stop at the bucket.
  EXPECT_EQ(FindInListHashHandleULong(l, 97, offsetof(Item, key)), nullptr);
  EXPECT_EQ(l->pListPHash->tabHash[1]->nbElem, 3);
  // Removing inside a walk clears the marked element's datum; the walk still
  // goes on to the end of the ring.
  std::vector<uint64_t> seen;
  ParcoursListe(l, [](void* d, void* lp, void* out, void*, void*, void*, void*, void*,
                      void*) -> void* {
    uint64_t k = static_cast<Item*>(static_cast<Handle>(d)->data)->key;
    static_cast<std::vector<uint64_t>*>(out)->push_back(k);
    // Takes no list or element: it removes the one under the cursor, here the one being visited.
    if (k == 33) EnleveElementCourant();
    (void)lp;
    return nullptr;
  }, l, &seen);
  EXPECT_EQ(seen, (std::vector<uint64_t>{1, 33, 65, 2, 40}));
  EXPECT_EQ(FindInListHashHandleULong(l, 33, offsetof(Item, key)), nullptr);
  // A removal has to leave the bucket as well as the ring, or a later lookup by key would still
  // meet the element.
  EXPECT_EQ(l->pListPHash->tabHash[1]->nbElem, 2);
  EXPECT_EQ(NbElementListe(l), 4);
  ViderListe(l);
  EXPECT_EQ(l->pListPHash->tabHash[1]->nbElem, 0);
  DetruireListe(l);
  // The handles go last, since the list reads its keys through them and never released them.
  for (Handle h : hs) DisposeHandle(h);
}

TEST_F(Lists, MoreThan32767Elements) {
  CListe l = CreerListe();
  // One record serves for all the elements: AjoutListe does not look for duplicates, so its
  // address may be in the list 40,000 times.
  static Item item{0, 0};
  for (int i = 0; i < 40000; ++i) AjoutListe(l, &item);
  EXPECT_EQ(NbElementListe(l), 40000);
  ViderListe(l);
  // Marking more than 32,767 elements inside one walk: the count of live
  // elements reaches 0 and the marked ones are all freed when the walk ends
  // (65,536 marks must not read as none).
  for (int n : {40000, 65536}) {
    for (int i = 0; i < n; ++i) AjoutListe(l, &item);
    int inside = -1;
    ParcoursListe(l, [](void*, void* list, void* count, void*, void*, void*, void*, void*,
                        void*) -> void* {
      // Marks all elements from inside the walk. The live count must read 0 at once, while the
      // links stay until the walk is over.
      ParcoursViderListe(static_cast<CListe>(list));
      *static_cast<int*>(count) = NbElementListe(static_cast<CListe>(list));
      return nullptr;
    }, l, &inside);
    EXPECT_EQ(inside, 0) << n;
    EXPECT_EQ(NbElementListe(l), 0) << n;
    EXPECT_EQ(l->nbElem, 0) << n;
    // An empty list's header is its own successor, so this shows that the marked elements were
    // really unlinked and not just left out of the counts.
    EXPECT_EQ(l->pSuc, l) << n;
  }
  DetruireListe(l);
}

using ListsDeath = Lists;

TEST_F(ListsDeath, MisuseAborts) {
  // In this style each death check starts a new process that runs the test again up to that check.
  // What the statements do there never reaches the list in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CListe l = CreerListe();
  Item a{1, 1};
  EXPECT_DEATH(AjoutListe(l, nullptr), "AjoutListe:pDonnee==NULL");
  EXPECT_DEATH(EnleveElement(l, &a), "EnleveElement:pDonnee not in list");
  // Emptying by marks and removing the current element both need a walk or a cursor, and there is
  // none here.
  EXPECT_DEATH(ParcoursViderListe(l), "ParcoursViderListe");
  EXPECT_DEATH(EnleveElementCourant(), "EnleveElementCourant");
  // A zero-filled header is not taken for a list, so one that did not come from a creating call is
  // caught.
  _ListHeader fake{};
  EXPECT_DEATH(NbElementListe(&fake), "NbElementListe:not a list");
  AjoutListe(l, &a);
  EXPECT_DEATH(DetruireListe(l), "DetruireListe:list not empty");
  EXPECT_DEATH(FindInListHashHandleULong(l, 1, 0), "without hash part");
  Handle h = NewHandle(4);
  DisposeHandle(h);
  EXPECT_DEATH(DisposeHandle(h), "DisposeHandle:not a handle");
  EXPECT_DEATH(DisposeHandle(nullptr), "DisposeHandle:not a handle");
  // The failed attempts above ran in other processes, so the record is still in this list, and a
  // list must be empty before it can be destroyed.
  ViderListe(l);
  DetruireListe(l);
}

TEST(Memory, CopiesOverlapAndCallocZeroes) {
  char buf[] = "abcdef";
  // Four characters move one place up within the same buffer. A plain forward copy would read what
  // it had just written and fill the range with a; the right result keeps a, b, c, d and then the
  // untouched f.
  TextTCpy(buf + 1, 4, buf);
  EXPECT_STREQ(buf, "aabcdf");
  // The other direction: "bcdf" moves to the front and the last two characters stay, giving
  // "bcdfdf". No terminator is added after the four copied characters.
  VtTextTCpy(buf, 4, buf + 2);
  EXPECT_STREQ(buf, "bcdfdf");
  auto* z = static_cast<unsigned char*>(VtCalloc(16));
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(z[i], 0);
  VtFree(z);
  VtFree(nullptr);
}

// The decoder test checks totals and not differences, so the count has to be 0 when that test
// begins.
int g_calls = 0;
void count_calls(int, char**) { ++g_calls; }

TEST(Decoder, RegistryAndArrayLifetime) {
  g_vtStandalone = true;
  g_vtStdOut = true;
  VtClInitDecodeVexa();
  // The table covers 43 handlers. Number 44 lies beyond it and has to be registered on its own, as
  // done further down.
  TraiteC all[43];
  for (TraiteC& h : all) h = count_calls;
  VtClInitialiseFonctions(all);
  int count = 0;
  char** params = nullptr;
  EXPECT_EQ(VtClDecodeVexa("RT(5:a,b,c)", &count, &params), 17);
  EXPECT_EQ(g_calls, 1);
  // Arguments start at index 1. The 5 in front makes the commas part of one text instead of
  // separators.
  EXPECT_STREQ(params[1], "a,b,c");
  // A refused command returns a negative number and runs no handler, though its argument has been
  // counted.
  EXPECT_EQ(VtClDecodeVexa("CB(1)", &count, &params), -4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(g_calls, 1);
  VtClChangerFonction(17, nullptr);
  // Taking the handler away does not stop the decoding: the number and the parameters still come
  // back, and the call count stays.
  EXPECT_EQ(VtClDecodeVexa("RT(2:zz)", &count, &params), 17);
  EXPECT_EQ(g_calls, 1);
  EXPECT_STREQ(params[1], "zz");
  // WN has no handler until registered under 44.
  EXPECT_EQ(VtClDecodeVexa("WN(1:w)", &count, &params), 44);
  EXPECT_EQ(g_calls, 1);
  VtClChangerFonction(44, count_calls);
  EXPECT_EQ(VtClDecodeVexa("WN(1:w)", &count, &params), 44);
  EXPECT_EQ(g_calls, 2);
  EXPECT_EQ(VtClDecodeVexa(nullptr, &count, &params), -2);
  // A text is read whole at any length the line holds; a length beyond the
  // line's end is no argument.
  for (std::size_t n : {1023u, 1024u, 5000u}) {
    // The sizes lie on both sides of 1024 and far above it, so a fixed buffer of that size in the
    // decoder would show.
    std::string text = "RT(" + std::to_string(n) + ":" + std::string(n, 'q') + ")";
    EXPECT_EQ(VtClDecodeVexa(text.c_str(), &count, &params), 17);
    ASSERT_NE(params[1], nullptr);
    EXPECT_EQ(std::strlen(params[1]), n);
  }
  // The line announces 2000 characters and holds 1024 and a parenthesis. The command is still
  // recognised, so a result of 17 does not promise a text: a caller has to check the parameter for
  // null.
  std::string beyond = "RT(2000:" + std::string(1024, 'q') + ")";
  EXPECT_EQ(VtClDecodeVexa(beyond.c_str(), &count, &params), 17);
  EXPECT_EQ(params[1], nullptr);
  // A command carried as the text of another one decodes from the argument
  // itself, which the decode releases before it reads the arguments.
  EXPECT_EQ(VtClDecodeVexa("RT(14:CN(5:place,12))", &count, &params), 17);
  // The 14 characters are "CN(5:place,12)". Passing them back in means the line must be copied
  // before the old parameters are released. Afterwards params describes the inner command.
  EXPECT_EQ(VtClDecodeVexa(params[1], &count, &params), 2);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(params[1], "place");
  EXPECT_STREQ(params[2], "12");
}

// Every failure the decoder can give (a result, or CM's count) has its text.
TEST(Decoder, ErrorTexts) {
  g_vtStandalone = true;
  g_vtStdOut = true;
  VtClInitDecodeVexa();
  int count = 0;
  char** params = nullptr;
  struct Case {
    const char* line;
    // A wrong operation in CM is told through the count, so looking at the result alone would miss
    // it.
    bool by_count;  // the error is the count, not the result
    const char* text;
  };
  const Case cases[] = {
      {"XY(1)", false, "Erreur VEXA"},
      {"CN(", false, "Erreur VEXA"},
      {"AP(1)", false, "Commande VEXA inconnue"},
      {"CM(4:text,3,1,7,1:x)", true, "Operation inconnue dans une commande CM"},
  };
  for (const Case& c : cases) {
    // Keeps the decoder's own messages out of the test's output; the captured text is not
    // compared.
    testing::internal::CaptureStderr();
    const int result = VtClDecodeVexa(c.line, &count, &params);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(VtClTexteErreurVexa(c.by_count ? count : result), c.text) << c.line;
  }
  EXPECT_STREQ(VtClTexteErreurVexa(-2), "Erreur VEXA");
  // Codes without an entry, such as -1 and 7, get a general text, so the result can be printed
  // without a null check.
  EXPECT_STREQ(VtClTexteErreurVexa(-1), "Unknown Error");
  EXPECT_STREQ(VtClTexteErreurVexa(7), "Unknown Error");
  // Pins the place of the entry whose code is 0, behind entries 0 to 4. A code added before it
  // moves the index used here.
  EXPECT_EQ(erreurVEXA[5].code, 0);
}

TEST(Results, OneMessageOnAWholeAttributeTakesNoIndexes) {
  g_vtStandalone = true;
  testing::internal::CaptureStderr();
  // The message names an object and an attribute and nothing finer, so the second line of output
  // must end at the object's number.
  VtResultSendOneMessage(kVt_ResultError, "bad", 1, "declaration");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string("* Error from ") + VtEnvToolName() +
                ":bad\n  in label 'declaration' of object 1\n");
}

TEST_F(Lists, NodesMadeInsideAWalkLeaveItsCursor) {
  g_vtStdOut = true;
  // The trace makes the creation of a node print its commands, which is how the test sees the
  // order of the work.
  VtSetModelTrace(kVt_Model_TraceVEXA);
  VtModel* m = VtNewModel("Quell-Net");
  VtAttributeList attributes = VtNewAttributeList();
  VtAttribute* name = VtNewStringAttribute(m, "place", "name", "p");
  VtAppendAttribute(attributes, name);
  CListe places = CreerListe();
  Item a{2, 2}, b{3, 3};
  AjoutFinListe(places, &a);
  AjoutFinListe(places, &b);
  std::vector<VtNode*> nodes;
  testing::internal::CaptureStdout();
  // Each place becomes a node, then leaves the tool's list.
  ParcoursListe(places, [](void* d, void* attrs, void* out, void*, void*, void*, void*, void*,
                           void*) -> void* {
    static_cast<std::vector<VtNode*>*>(out)->push_back(
        VtNewNode("place", static_cast<Item*>(d)->key, static_cast<VtAttributeList>(attrs)));
    // Making the node goes through the attribute list in the middle of this walk. If that moved
    // the cursor for good, this call would remove the attribute instead of the place; the two
    // counts below tell the cases apart.
    EnleveElementCourant();
    return nullptr;
  }, attributes, &nodes);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "CN(5:place,2)\nCT(4:name,2,1:p)\nCN(5:place,3)\nCT(4:name,3,1:p)\n");
  EXPECT_EQ(NbElementListe(places), 0);
  EXPECT_EQ(NbElementListe(attributes), 1);
  VtSetModelTrace(0);
  // Deleting the nodes leaves the shared attribute list alone, so it is emptied and destroyed
  // afterwards. The strings inside the attribute and the model are released with free, the records
  // themselves with delete.
  for (VtNode* n : nodes) delete n;
  DetruireListe(places);
  ViderListe(attributes);
  DetruireListe(attributes);
  std::free(name->pAttributeInternalName);
  std::free(name->pAttributeValue);
  delete name;
  std::free(m->pFormalismInternalName);
  delete m;
  g_vtStdOut = false;
}

TEST(Wait, OnAListOfRequests) {
  g_vtStandalone = true;
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  VtChannelParam param{};
  VtInitChannelParam(&param, kVt_ChannelFIFO);
  param.fifo.fdIn = p[0];
  VtChannel channel{&param, kVt_ServerConsumer};
  VtChannelIOParams* r = VtNewChannelIOParams();
  r->pVtChannel = &channel;
  r->vtChannelDir = kVt_Read;
  CListe l = CreerListe();
  AjoutFinListe(l, r);
  VtWaitForChannelMessages(l, 0, 0);
  EXPECT_EQ(VtErrno(), kVt_TimeOut);
  // One whole frame, the length 1 and its byte. The waits below never read it, so the input stays
  // ready for all of them.
  ASSERT_EQ(::write(p[1], "\0\0\0\1x", 5), 5);
  VtWaitForChannelMessages(l, 1, 0);
  EXPECT_EQ(VtErrno(), 0);
  EXPECT_EQ(r->vtChannelState, kVt_ChannelIOCharsAvailable);
  // The wait leaves the cursor where the caller had it.
  CListe other = CreerListe();
  int datum = 0;
  AjoutFinListe(other, &datum);
  // Puts the cursor on the other list's datum. The wait goes through its own list, and the removal
  // after it must still take this datum and not the request.
  ListePremier(other);
  VtWaitForChannelMessages(l, 1, 0);
  EnleveElementCourant();
  EXPECT_EQ(NbElementListe(other), 0);
  EXPECT_EQ(NbElementListe(l), 1);
  DetruireListe(other);
  ViderListe(l);
  DetruireListe(l);
  delete r;
  ::close(p[0]);
  ::close(p[1]);
}

// Numbers are read whole and refused past their range, at both ends of the
// 32 and 64 bits; what was read is told also when it does not fit.
TEST(Numbers, RangesAtTheirBounds) {
  const struct {
    const char* text;
    long long lo, hi;
    VtNumber result;
    // What the output must hold afterwards: the number when it fits, and 0 when it is out of range
    // or absent.
    long long value;
    // Characters consumed, with leading blanks and sign: a blank, a tab, the minus and ten digits
    // make 13, and the x is left. A number out of range is still consumed to its last digit, while
    // no number at all consumes nothing, not even the blank.
    std::size_t used;
  } cases[] = {
      {" \t-2147483648x", INT32_MIN, INT32_MAX, VtNumber::kFits, INT32_MIN, 13},
      {"2147483647", INT32_MIN, INT32_MAX, VtNumber::kFits, INT32_MAX, 10},
      {"+2147483648", INT32_MIN, INT32_MAX, VtNumber::kOutOfRange, 0, 11},
      {"-2147483649", INT32_MIN, INT32_MAX, VtNumber::kOutOfRange, 0, 11},
      {"4294967297", INT32_MIN, INT32_MAX, VtNumber::kOutOfRange, 0, 10},
      {"9223372036854775807", INT64_MIN, INT64_MAX, VtNumber::kFits, INT64_MAX, 19},
      {"-9223372036854775808", INT64_MIN, INT64_MAX, VtNumber::kFits, INT64_MIN, 20},
      {"9223372036854775808", INT64_MIN, INT64_MAX, VtNumber::kOutOfRange, 0, 19},
      {"99999999999999999999999", INT64_MIN, INT64_MAX, VtNumber::kOutOfRange, 0, 23},
      {"0007", 0, 7, VtNumber::kFits, 7, 4},
      {"8", 0, 7, VtNumber::kOutOfRange, 0, 1},
      {"-", INT32_MIN, INT32_MAX, VtNumber::kNone, 0, 0},
      {" x1", INT32_MIN, INT32_MAX, VtNumber::kNone, 0, 0},
      {"", INT32_MIN, INT32_MAX, VtNumber::kNone, 0, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start with values no case expects, so one the function failed to set would be
    // noticed.
    long long v = -1;
    std::size_t used = 99;
    EXPECT_EQ(VtReadDecimal(c.text, c.lo, c.hi, &v, &used), c.result) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
  int32_t n = 5;
  // A null text counts as the number 0 and as success, which replaces the 5.
  EXPECT_TRUE(VtReadInt32(nullptr, &n));
  EXPECT_EQ(n, 0);
  // 2147483648 is one above the largest 32-bit value and is refused, not wrapped to a negative
  // number.
  EXPECT_FALSE(VtReadInt32("2147483648", &n));
}

}  // namespace
