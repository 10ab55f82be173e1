// The unfolder's error catalogue and the decoder's command handling, fed
// line by line into the coloured net store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_decodeur.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

// The lightweight library asks every program for its tool body.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Table-driven check of TexteErreur: each row pairs a code with the exact text expected. Most
// messages cover a band of ten codes, so the rows take both ends, as -100 and -109 for "Creation
// domaine". Codes from -1200 down stand alone: -1200 has a text, but -1201 must already give the
// unknown-code text, which carries the number itself.
TEST(WendrakeErreur, EachBandEndAndTheUnknownCodes) {
  struct Cas {
    t_CodeErreur code;
    const char* texte;
  };
  const Cas cas[] = {
      {-40, "Erreur : Decodage VEXA"},
      {-41, "Erreur : Decodage arb"},
      {-45, "Erreur : CM non implementee"},
      {-61, "Erreur : Ouverture fichier"},
      {-90, "Erreur : Creation classe"},
      {-99, "Erreur : Creation classe"},
      {-100, "Erreur : Creation domaine"},
      {-109, "Erreur : Creation domaine"},
      {-110, "Erreur : Creation variable"},
      {-119, "Erreur : Creation variable"},
      {-120, "Erreur : Creation place"},
      {-129, "Erreur : Creation place"},
      {-130, "Erreur : Creation marquage"},
      {-139, "Erreur : Creation marquage"},
      {-140, "Erreur : Creation transition"},
      {-149, "Erreur : Creation transition"},
      {-150, "Erreur : Creation arc"},
      {-159, "Erreur : Creation arc"},
      {-160, "Erreur : Creation fonction"},
      {-169, "Erreur : Creation fonction"},
      {-200, "Erreur : type noeud inconnu"},
      {-209, "Erreur : type noeud inconnu"},
      {-210, "Erreur : Modif nom noeud inconnu"},
      {-219, "Erreur : Modif nom noeud inconnu"},
      {-220, "Erreur : Modif domaine place inconnue"},
      {-229, "Erreur : Modif domaine place inconnue"},
      {-230, "Erreur : Modif pri trans inconnue"},
      {-239, "Erreur : Modif pri trans inconnue"},
      {-240, "Erreur : Modif delay trans inconnue"},
      {-249, "Erreur : Modif delay trans inconnue"},
      {-250, "Erreur : type arc inconnu"},
      {-259, "Erreur : type arc inconnu"},
      {-260, "Erreur : Asso sommet inconnu"},
      {-269, "Erreur : Asso sommet inconnu"},
      {-270, "Erreur : Suppression noeud inconnu"},
      {-279, "Erreur : Suppression noeud inconnu"},
      {-280, "Erreur : Classe nom absent"},
      {-289, "Erreur : Classe nom absent"},
      {-290, "Erreur : Classe intervalle borne absent"},
      {-299, "Erreur : Classe intervalle borne absent"},
      {-300, "Erreur : Classe enumeree element absent"},
      {-309, "Erreur : Classe enumeree element absent"},
      {-310, "Erreur : Classe type inconnu"},
      {-319, "Erreur : Classe type inconnu"},
      {-320, "Erreur : Domaine nom absent"},
      {-329, "Erreur : Domaine nom absent"},
      {-330, "Erreur : Domaine non product"},
      {-339, "Erreur : Domaine non product"},
      {-340, "Erreur : Domaine prod classe abs"},
      {-349, "Erreur : Domaine prod classe abs"},
      {-350, "Erreur : Variable nom absent"},
      {-359, "Erreur : Variable nom absent"},
      {-360, "Erreur : Variable nom domaine absent"},
      {-369, "Erreur : Variable nom domaine absent"},
      {-370, "Erreur : Marking place inconnue"},
      {-379, "Erreur : Marking place inconnue"},
      {-380, "Erreur : Marking syntaxe incorrecte"},
      {-389, "Erreur : Marking syntaxe incorrecte"},
      {-390, "Erreur : Valuation arc inconnu"},
      {-399, "Erreur : Valuation arc inconnu"},
      {-400, "Erreur : Valuation syntaxe incorrecte"},
      {-409, "Erreur : Valuation syntaxe incorrecte"},
      {-410, "Erreur : Predicat transition inconnue"},
      {-419, "Erreur : Predicat transition inconnue"},
      {-420, "Erreur : Predicat syntaxe incorrecte"},
      {-429, "Erreur : Predicat syntaxe incorrecte"},
      {-430, "Erreur : Modif nom place"},
      {-433, "Erreur : Modif nom place"},
      {-439, "Erreur : Modif nom place"},
      {-440, "Erreur : Modif nom transition"},
      {-449, "Erreur : Modif nom transition"},
      {-450, "Erreur : Modif domaine"},
      {-459, "Erreur : Modif domaine"},
      {-460, "Erreur : Modif priorite"},
      {-469, "Erreur : Modif priorite"},
      {-470, "Erreur : Modif delay"},
      {-479, "Erreur : Modif delay"},
      {-480, "Erreur : Modif marquage"},
      {-489, "Erreur : Modif marquage"},
      {-490, "Erreur : Modif valuation"},
      {-499, "Erreur : Modif valuation"},
      {-500, "Erreur : Modif predicat"},
      {-509, "Erreur : Modif predicat"},
      {-1200, "Erreur : Domaine de depliage inconnu"},
      {-1210, "Utilisation :depliage <nomreseau> <nomdepliage>"},
      {-1220, "Erreur : Mauvais format du fichier de depliage"},
      {-1230, "Erreur : Pb d'allocation memoire"},
      {-1240, "Erreur interne : Variable inconnue"},
      {-1250, "Erreur interne : Pb de recuperation de coefficient"},
      {-1260, "Erreur : fonction erronee detectee par l'interface"},
      {-1270, "Erreur : fonction inconnue"},
      {-1280, "Erreur : structure interne"},
      {-1310, "Erreur : Marquage hors limites"},
      {-1320, "Erreur : Valuation hors limites"},
      {-1330, "Erreur : Trop d'objets deplies"},
      // Between and beyond the rows.
      {-1235, "Erreur inconnue : -1235"},
      {-1, "Erreur inconnue : -1"},
      {-42, "Erreur inconnue : -42"},
      {-89, "Erreur inconnue : -89"},
      {-170, "Erreur inconnue : -170"},
      {-199, "Erreur inconnue : -199"},
      {-510, "Erreur inconnue : -510"},
      {-1201, "Erreur inconnue : -1201"},
      {-1281, "Erreur inconnue : -1281"},
      {-1315, "Erreur inconnue : -1315"},
      {7, "Erreur inconnue : 7"},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the streamed code
  // tells which row failed.
  for (const Cas& c : cas) EXPECT_EQ(TexteErreur(c.code), c.texte) << c.code;
}

// Decodes lines into a fresh store; the codes of every line.
std::vector<t_CodeErreur> decoder(const std::vector<std::string>& lignes) {
  // The net and the decoder's state outlive a call, so both are reset before the first line.
  // Without this, objects of an earlier sequence would remain, and checks by index 0 or by count
  // would see them.
  LibererReseau();
  Decodage_Init();
  std::vector<t_CodeErreur> codes;
  // One variable serves the whole sequence as the output argument; its value is not looked at
  // here.
  t_NumObjet num = 0;
  // Decoding goes on after a negative code, so codes has exactly one entry per input line and
  // codes[i] belongs to lignes[i]. Callers rely on this when they take back() as the answer to the
  // last line.
  for (const std::string& l : lignes) codes.push_back(Decode_Une_Commande(l.c_str(), &num));
  return codes;
}

// The tokens of place p, all marks together.
int jetons(int p) {
  // Takes the index of the place in the store, from 0, not the object number written in the
  // commands. Both coef and m start neutral, so a place without marks gives 0.
  int total = 0, coef = 0;
  t_PMark m = nullptr;
  GetFirstMark(p, &m);
  // m is both the current mark and the destination of the next one; the loop ends when the call
  // stores null.
  for (; m != nullptr; GetNextMark(m, &m)) {
    GetCoefMark(m, &coef);
    total += coef;
  }
  return total;
}

// Each sequence starts from an emptied store. Objects are described between "DB()" and "FB()", and
// the net is built at "FB()", so a construction error shows up as the code of that line and not of
// the line that caused it.
TEST(WendrakeDecodeur, ModesAttributesAndTrees) {
  // Creation mode: "null" keeps the pending domain, so the place is made
  // over the unknown "Col" and refused; without it the place is uncoloured.
  auto c = decoder({"DB()", "CN(5:place,2)", "CT(6:domain,2,3:Col)", "CT(6:domain,2,4:null)", "FB()"});
  // -122 lies in the band -120 to -129, the one the table above words as "Creation place".
  EXPECT_EQ(c.back(), -122);
  c = decoder({"DB()", "CN(5:place,2)", "CT(6:domain,2,4:null)", "FB()"});
  // Though negative, -44 is the answer of "FB()" when the net was built; a plain command that
  // succeeds gives 0.
  EXPECT_EQ(c.back(), -44);
  EXPECT_EQ(GetSizeDom(0), 0);

  // "delay" and "weight" set one field; "CM" and a "net" node do nothing.
  c = decoder({"DB()", "CN(3:net,1)", "CN(10:transition,3)", "CM(7:comment,3,1,1,1:x)",
               "CT(5:delay,3,1:4)", "CT(6:weight,3,1:7)", "CT(8:priority,3,1:2)", "FB()"});
  EXPECT_EQ(c.back(), -44);
  // ASSERT, because the next lines read element 0 of the transition table, which must exist.
  ASSERT_EQ(GetNbTrans(), 1);
  // "delay" wrote 4 first and "weight" wrote 7 after it, so the later command wins; "priority"
  // keeps its own field.
  EXPECT_EQ(p_transition->p_TableauTrans[0].delai, 7);
  EXPECT_EQ(p_transition->p_TableauTrans[0].priorite, 2);

  // A second "AS" on one side replaces the first child: the token count 2
  // of the marking wins over 5.
  const std::vector<std::string> arbre = {"DB()", "CN(5:place,2)", "CS(2,-1,14,)", "CS(2,2,13,)",
                                          "AS(2,2,1,1:G)", "CS(2,3,4,)", "AS(2,3,2,1:G)",
                                          "CS(2,4,5,1:5)", "AS(2,4,3,1:G)", "CS(2,5,5,1:1)",
                                          "AS(2,5,2,1:D)"};
  // arbre stops short of "FB()" so that both variants can extend a copy. In "CS(2,4,5,1:5)" object
  // 2 gets node 4, of type 5, with the one-character text "5"; "AS(2,4,3,1:G)" then hangs node 4
  // under node 3 on side G.
  std::vector<std::string> l = arbre;
  l.push_back("FB()");
  c = decoder(l);
  EXPECT_EQ(c.back(), -44);
  EXPECT_EQ(jetons(0), 5);
  l = arbre;
  // Node 6, with text "2", goes under node 3 on side G, where node 4 already hangs. The total must
  // become 2: neither the old 5 nor the sum 7.
  l.insert(l.end(), {"CS(2,6,5,1:2)", "AS(2,6,3,1:G)", "FB()"});
  c = decoder(l);
  EXPECT_EQ(c.back(), -44);
  EXPECT_EQ(jetons(0), 2);

  // Direct mode after "FB": renames, resets and deletion act on the store.
  c = decoder({"DB()", "CN(5:place,2)", "CT(4:name,2,1:p)", "FB()", "CT(4:name,2,1:q)", "ST(4:name,2)",
               "ST(6:domain,2)", "SU(2)", "SU(2)", "CN(10:transition,3)", "ST(8:priority,3)",
               "ST(5:color,3)", "CN(5:place,2)"});
  // One code per line, in order. The first "SU(2)" gives 0 and the second -270, since object 2 is
  // gone by then; the commands after that failure still succeed, and number 2 can be used again.
  const std::vector<t_CodeErreur> attendu = {0, 0, 0, -44, 0, 0, 0, 0, -270, 0, 0, 0, 0};
  EXPECT_EQ(c, attendu);
  // The deleted place keeps its slot: index 0 answers -4 instead of its old number 2.
  EXPECT_EQ(GetNumPlaceParvis(0), -4);
  // The place created after the deletion takes a new slot, so the count is 2 although just one
  // place is live. Code that walks the places by index must expect such deleted entries.
  EXPECT_EQ(GetNbPlaces(), 2);
  // Leaves no net behind in the shared store for whatever runs next.
  LibererReseau();
}

}  // namespace
