// velmora's building blocks: tree builders and copies, the symbol tables'
// hash, the error suffix and the list of erroneous attributes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

// Ignores its arguments and reports no problem; no test here calls it.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Gives each test a clean error count over tables that are set up once. Without the clearing, an
// error counted by one test would make the builders of the next return null.
class Velmora : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearErrors();
    InitialiserErreurs();
    // Static, so Initialisation() runs for the first test alone; what it sets up is shared by all
    // tests run in the same process.
    static bool init = false;
    if (!init) {
      Initialisation();
      init = true;
    }
  }
};

// Follows filsd from link to link and reads the item under filsg. Each link must have an item with
// a non-null ident; a null chain gives an empty string.
std::string chain_texts(const noeud* chain) {
  std::string s;
  for (const noeud* c = chain; c != nullptr; c = c->filsd) s += c->filsg->ident;
  return s;
}

TEST_F(Velmora, ListChainsKeepTheWrittenOrderAndDataDefaultsToOne) {
  // The parser puts each new item at the head of its list.
  for (const char* e : {"a", "b", "c"}) AjoutListe(listeElement, CreerData(e));
  // The list holds c, b, a at this point. CreerListeElements turns it back into the written order
  // and leaves listeElement empty, ready for the next enumeration. The first link takes the type
  // enumeration, while the one after it stays a Vt_link.
  noeud* chain = CreerEnumeration(CreerListeElements(listeElement));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->type, enumeration);
  EXPECT_EQ(chain->filsd->type, Vt_link);
  EXPECT_EQ(chain_texts(chain), "abc");
  EXPECT_EQ(NbElementListe(listeElement), 0);

  // A product grows at its end: null starts the chain, and each call takes the chain so far and
  // adds one item.
  noeud* product = CreerSousProduit(CreerSousProduit(nullptr, CreerData("x")), CreerData("y"));
  EXPECT_EQ(chain_texts(product), "xy");
  EXPECT_STREQ(CreerData(nullptr)->ident, "1");
}

// A single call of velmora_yyerror raises the severe count by two. From then on the builders
// return null, so callers have to expect null nodes until ClearErrors() is called.
TEST_F(Velmora, BuildersBuildNothingOnceAnErrorIsCounted) {
  velmora_yyerror("parse error");
  int severe = 0, warning = 0;
  GetErrorSumary(&severe, &warning);
  EXPECT_EQ(severe, 2);  // one semantic and one syntax error
  EXPECT_EQ(warning, 0);
  EXPECT_EQ(CreerData("a"), nullptr);
  EXPECT_EQ(CreerNoeud(expr), nullptr);
  EXPECT_EQ(CreerConstanteNum("3"), nullptr);
  ClearErrors();
  EXPECT_NE(CreerData("a"), nullptr);
}

TEST_F(Velmora, SharedNodesSurviveADestructionAndCopiesAreIndependent) {
  noeud* tree = CreerBinaire(domain, CreerName(nullptr), CreerData("C"));
  noeud* copy = DupliquerArbre(tree);
  // Naming the copy must leave the original's name null, which shows that the child node was
  // duplicated and not shared.
  PositionnerNomDomaine(copy, "D");
  EXPECT_EQ(tree->filsg->ident, nullptr);
  EXPECT_STREQ(copy->filsg->ident, "D");
  EXPECT_STREQ(copy->filsd->ident, "C");
  // The reference is taken on all three nodes, not just the root, because DetruireArbre also
  // reaches the children. The nodes can still be read afterwards.
  for (noeud* n : {tree, tree->filsg, tree->filsd}) IncrementeRef(n);
  DetruireArbre(tree);
  EXPECT_EQ(tree->ref_count, 1);
  EXPECT_EQ(tree->filsg->ref_count, 1);
  EXPECT_STREQ(tree->filsd->ident, "C");
  EXPECT_TRUE(NoeudFeuille(nullptr));
  EXPECT_TRUE(NoeudFeuille(tree->filsd));
  EXPECT_FALSE(NoeudFeuille(tree));
}

// The code is the sum of each character times its position from 1, modulo 31: "ab" gives 97 + 2 *
// 98 = 293, bucket 14, and "ba" gives 292, bucket 13. A negative sum is taken as unsigned before
// the remainder: -23 becomes 4294967273, bucket 12, so the index never falls below zero.
TEST_F(Velmora, HashCodeWeighsEachCharacterByItsPosition) {
  struct {
    const char* name;
    unsigned bucket;
  } const cases[] = {
      {"", 0}, {"ab", 14}, {"ba", 13}, {"x", 120 % 31}, {"Col", (67 + 2 * 111 + 3 * 108) % 31},
      // Characters count as signed bytes: 0xE9 is -23.
      {"\xE9", static_cast<unsigned>(static_cast<uint32_t>(-23) % 31)},
  };
  for (const auto& c : cases) EXPECT_EQ(HashCode(c.name), c.bucket) << c.name;
}

// Classes and domains share one set of names: once K is a class, declaring a domain K counts an
// error and adds nothing to the domain table. Names are case-sensitive, so "k" is not found.
TEST_F(Velmora, TablesRefuseAClassOrDomainDeclaredTwice) {
  noeud* cls = CreerClasse(CreerClasseDroite(nullptr, CreerInteger()));
  char name_k[] = "K";
  AjoutFinListe(listeIdent, name_k);
  GererClasses(listeIdent, cls);
  ASSERT_NE(RechercheClasse("K"), nullptr);
  EXPECT_STREQ(RechercheClasse("K")->arbre->filsg->filsg->ident, "K");
  EXPECT_EQ(RechercheClasse("k"), nullptr);
  // Checked between the two declarations, so that the error seen below can come from the domain
  // alone.
  EXPECT_FALSE(ErrCheck());
  AjoutFinListe(listeIdent, name_k);
  GererDomaines(listeIdent, CreerDomaine(CreerData("K")));
  EXPECT_TRUE(ErrCheck());
  EXPECT_EQ(RechercheDomaine("K"), nullptr);
}

TEST_F(Velmora, MessagesCarryTheSuffixOfTheOffendingToken) {
  // No token has been read: only the detail follows " instead of ".
  struct {
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*report)();
    const char* text;
  } const cases[] = {
      {[] { SetErrorMessage("END_GRAMMAR_SECTION"); Erreur(3, 509); },
       "Missing semi-colon instead of end of line"},
      {[] { SetErrorMessage("%$@"); Erreur(3, 520); }, "> expected instead of end of line"},
      {[] { SetErrorMessage("x"); Erreur(3, 537); }, "Unknown error !! instead of x"},
      {[] { ErreurSemantique(3, 1000, "C"); }, "Multiple defined for symbol C instead of C"},
      {[] { ErreurSemantique(2, 1003, nullptr); },
       "Undefined domains are not supported in this version instead of "},
  };
  // Standard error is captured around one report at a time. The text is searched between ":" and
  // ")", which fixes both its ends while leaving the rest of the line open.
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    c.report();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string(":") + c.text + ")"), std::string::npos) << err;
  }
  // A semantic message at level 2 still counts as severe.
  int severe = 0, warning = 0;
  // One severe error for each of the five reports, whichever function made it.
  GetErrorSumary(&severe, &warning);
  EXPECT_EQ(severe, 5);
  EXPECT_EQ(warning, 0);
}

// Object 4 is added twice but dropped once, and the list is then empty, so the second add stored
// nothing. Dropping object 5, which was never added, leaves the entry for 4 alone.
TEST_F(Velmora, ErroneousAttributesAreListedOnce) {
  EXPECT_FALSE(ExisteAttrErreur());
  UpdateObjetsErreur(4, at_guard, add_objet);
  UpdateObjetsErreur(4, at_guard, add_objet);
  UpdateObjetsErreur(5, at_guard, drop_objet);
  EXPECT_TRUE(ExisteAttrErreur());
  UpdateObjetsErreur(4, at_guard, drop_objet);
  EXPECT_FALSE(ExisteAttrErreur());
}

// Lookup needs the exact text, blanks and case included: "Guard" is not "guard". A text that is
// not found gives at_unknown or obj_unknown instead of an error.
TEST_F(Velmora, AttributeAndObjectNamesMapBothWays) {
  EXPECT_EQ(String2Attrib("current marking"), at_current_marking);
  EXPECT_EQ(String2Attrib("Guard"), at_unknown);
  EXPECT_STREQ(Attrib2String(at_valuation), "valuation");
  EXPECT_EQ(String2Object("immediate transition"), obj_immediate);
  EXPECT_EQ(String2Object("node"), obj_unknown);
}

}  // namespace
