%{
// Grammar of the declaration language and of the four attribute texts
// (guard, valuation, place domain, initial marking). Its actions build the
// syntax trees, fill the symbol tables, record the net kind, write the code
// section's files and report syntax errors.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

int velmora_yylex();
extern int velmora_yychar;

namespace {

FILE* g_code = nullptr;
std::string g_langage;

// An error alternative: the message with the suffix naming the token. The
// caller then clears the error state so that the next error is reported as
// well. That state is also what ends a recovery at the end of the input or
// one that reads nothing more, so the alternative gives up (false: the
// parse ends with 1) when it meets the end of the input, or when errors keep
// coming without a new token.
bool erreur_regle(int code, const char* detail = nullptr) {
  static long dernier = -1;
  static int repetitions = 0;
  SetErrorMessage(detail != nullptr ? detail : DernierToken());
  Erreur(3, code);
  if (velmora_yychar == 0) return false;  // the end of the input
  if (NombreJetons() == dernier) {
    if (++repetitions > 20) return false;
  } else {
    dernier = NombreJetons();
    repetitions = 0;
  }
  return true;
}
#define ERREUR(...) do { if (!erreur_regle(__VA_ARGS__)) YYABORT; yyerrok; } while (0)

void fin_attribut(noeud* tree) {
  if (ErrCheck() || tree == nullptr) return;
  DecorRecursif(tree);
  IncrementeRef(tree);
  if (GetMode() & kModeDebug) DebugArbre(tree);
}

void ajout_tete(CListe list, void* item) {
  if (item != nullptr) AjoutListe(list, item);
}

noeud* maillon(noeud* item) { return CreerBinaire(Vt_link, item, nullptr); }

}  // namespace

noeud* result_gen = nullptr;
CListe listeIdent = nullptr, listeElement = nullptr, listeVar = nullptr, listeMarques = nullptr;
CListe listeFacteur = nullptr, listeUnion = nullptr, listeParam = nullptr,
       listeProduit = nullptr, listeArg = nullptr;

void Initialisation() {
  ListeInit();
  listeIdent = CreerListe();
  listeElement = CreerListe();
  listeVar = CreerListe();
  listeMarques = CreerListe();
  listeFacteur = CreerListe();
  listeUnion = CreerListe();
  listeParam = CreerListe();
  listeProduit = CreerListe();
  listeArg = CreerListe();
}

#define YYFPRINTF TraceAnalyseur
int TraceAnalyseur(FILE* stream, const char* format, ...);
#define YY_(Msgid) velmora_message(Msgid)
static const char* velmora_message(const char* m) {
  if (std::strcmp(m, "syntax error") == 0) return "parse error";
  if (std::strcmp(m, "memory exhausted") == 0) return "parser stack overflow";
  return m;
}
%}

%define api.prefix {velmora_yy}
%define api.token.prefix {TOK_}
%define parse.trace

%union {
  char* texte;
  noeud* arbre;
}

%token DECLARATION VALUATION PREDICAT DOMAINE MARQUAGE CLASS STATIC IS INTEGER CHAR SPLIT
%token DOMAIN PRODUCT PARTS UNION VAR IN FUNCTION TO UNKNOWN ALL DIFF INTER NOT AND OR SET
%token DECLARE ACCEPT NONE VERIFY ADD TEXT BOOLEAN SIZE TRUE FALSE CODE ENDCODE LANGUAGE FIN
%token PVIRG VIRG CRO_O CRO_F PAR_O PAR_F ACC_O ACC_F POINT_2 PLUS MOINS DPOINT POINT INC DEC
%token MULT DIESE BEGIN_R END_R UNUSED NEWLINE BORNE_RESOLVE
%token <texte> IDENT NBR_SS INF SUP EGAL INF_E SUP_E N_EGAL ASCII INT

%type <arbre> PredicatFirst ValuationArc DomainePlace MarquageInitial DescriptionClasse
%type <arbre> ClasseEntier ClasseChar Contenu Intervalle Element Borne Domaine Dproduit
%type <arbre> ArbreDeProduits ListeDeFacteurs Facteur Predic ExpressionElem
%type <arbre> SuiteExpressionElem ElementClasseVar ProduitElementaire ListeProduit
%type <arbre> TermeProduit TermePredicat Predicat MarquageInit ExpressionMarquage
%type <texte> OpRel

%start SuiteAnalyse

%%

SuiteAnalyse
  : Analyse FIN                 { ScannerAllerFin(); YYACCEPT; }
  | Analyse error               { YYABORT; }
  ;

Analyse
  : DECLARATION DeclarationReseau
  | PREDICAT PredicatFirst      { result_gen = $2; fin_attribut($2); }
  | VALUATION ValuationArc      { result_gen = $2; fin_attribut($2); }
  | DOMAINE DomainePlace        { result_gen = $2; fin_attribut($2); }
  | MARQUAGE MarquageInitial    { if (!ErrCheck()) result_gen = $2; fin_attribut($2); }
  | PREDICAT error FIN          { ERREUR(507); result_gen = nullptr; }
  | VALUATION error FIN         { ERREUR(519); result_gen = nullptr; }
  | DOMAINE error FIN           { ERREUR(503); result_gen = nullptr; }
  | MARQUAGE error FIN          { ERREUR(578); result_gen = nullptr; }
  ;

DeclarationReseau
  : SectionLangage SectionDeclare SectionClasses SectionDomaine SectionVar SectionCode
                                { if ((GetMode() & kModeDebug) && !ErrCheck()) DebugDeclarations(); }
  | error                       { ERREUR(581); yyclearin; }
  ;

SectionLangage
  : %empty
  | ACCEPT IDENT                { SetNetKind(1); }
  ;

SectionDeclare
  : %empty
  | DECLARE SuiteDeclare        { SetNetKind(1); }
  | DECLARE error               { ERREUR(548); yyclearin; }
  ;

SuiteDeclare
  : Declare
  | SuiteDeclare Declare
  ;

Declare
  : DeclareAdd PVIRG
  | DeclareVerify PVIRG
  ;

DeclareAdd
  : ADD IDENT IS DeclareType
  | ADD IDENT IS error FIN      { ERREUR(549); }
  | ADD IDENT error FIN         { ERREUR(500); }
  | ADD error FIN               { ERREUR(502); }
  ;

DeclareVerify
  : VERIFY ALL
  | VERIFY NONE
  | VERIFY IDENT
  | VERIFY error                { ERREUR(550); }
  ;

DeclareType
  : TEXT
  | INTEGER
  | CHAR
  | BOOLEAN
  ;

SectionClasses
  : %empty
  | CLASS SuiteDecClasses       { GererDecorClasses(); SetNetKind(1); }
  | error                       { ERREUR(513); yyclearin; }
  ;

SuiteDecClasses
  : DecClasses
  | SuiteDecClasses DecClasses
  ;

DecClasses
  : ListeNomsClasses IS DescriptionClasse PVIRG
                                { GererClasses(listeIdent, CreerClasse(CreerClasseDroite(nullptr, $3))); }
  | ListeNomsClasses IS DescriptionClasse error
                                { ERREUR(509); ViderListe(listeIdent); }
  | ListeNomsClasses IS error   { ERREUR(516, "");
                                  if (yychar != TOK_PVIRG) yyclearin; ViderListe(listeIdent); }
  | ListeNomsClasses error      { ERREUR(500); yyclearin; ViderListe(listeIdent); }
  ;

ListeNomsClasses
  : IDENT                       { AjoutFinListe(listeIdent, $1); }
  | ListeNomsClasses VIRG IDENT { AjoutFinListe(listeIdent, $3); }
  | ListeNomsClasses VIRG error { ERREUR(502); yyclearin; }
  ;

DescriptionClasse
  : ClasseEntier
  | ClasseChar
  | Contenu
  | Intervalle
  ;

ClasseEntier : INTEGER          { $$ = CreerInteger(); } ;
ClasseChar   : CHAR             { $$ = CreerChar(); } ;

Contenu
  : CRO_O ListeElements CRO_F   { $$ = CreerEnumeration(CreerListeElements(listeElement)); }
  | CRO_O error                 { ERREUR(502); if (yychar != TOK_PVIRG) yyclearin;
                                  ViderListe(listeElement); $$ = nullptr; }
  | CRO_O ListeElements error   { ERREUR(508); ViderListe(listeElement); $$ = nullptr; }
  ;

ListeElements
  : Element                     { if (!ErrCheck()) ajout_tete(listeElement, $1); }
  | ListeElements VIRG Element  { if (!ErrCheck()) ajout_tete(listeElement, $3); }
  | ListeElements VIRG error    { ERREUR(502); }
  ;

Element
  : IDENT                       { $$ = CreerData($1); }
  | NBR_SS                      { $$ = CreerData($1); }
  ;

Intervalle
  : Borne POINT_2 Borne         { $$ = CreerIntervalle($1, $3); }
  | Borne POINT_2 error         { ERREUR(502); yyclearin; $$ = nullptr; }
  ;

Borne
  : IDENT                       { $$ = CreerData($1); }
  | INT                         { $$ = CreerData($1); }
  | NBR_SS                      { $$ = CreerData($1); }
  ;

SectionDomaine
  : %empty
  | DOMAIN SuiteDecDomaines     { GererDecorDomaines(); SetNetKind(1); }
  ;

SuiteDecDomaines
  : %empty
  | SuiteDecDomaines DecDomaines
  ;

DecDomaines
  : ListeNomsDomaines IS Domaine PVIRG
                                { GererDomaines(listeIdent, CreerDomaine($3)); }
  | ListeNomsDomaines IS Domaine error
                                { ERREUR(509); yyclearin; ViderListe(listeIdent); }
  | ListeNomsDomaines IS error  { ERREUR(517); if (yychar != TOK_PVIRG) yyclearin;
                                  ViderListe(listeIdent); }
  | ListeNomsDomaines error     { ERREUR(500); yyclearin; ViderListe(listeIdent); }
  ;

ListeNomsDomaines
  : IDENT                       { AjoutFinListe(listeIdent, $1); }
  | ListeNomsDomaines VIRG IDENT { AjoutFinListe(listeIdent, $3); }
  | ListeNomsDomaines VIRG error { ERREUR(502); }
  | error                       { ERREUR(502); yyclearin; }
  ;

DomainePlace
  : BEGIN_R Domaine END_R       { $$ = $2; }
  ;

Domaine
  : Dproduit
  | IDENT                       { $$ = CreerData($1); }
  ;

Dproduit : ArbreDeProduits ;

ArbreDeProduits
  : INF ListeDeFacteurs SUP     { $$ = CreerProduit($2); }
  | INF ListeDeFacteurs error   { ERREUR(520); $$ = nullptr; }
  | INF error                   { ERREUR(502); $$ = nullptr; }
  ;

ListeDeFacteurs
  : Facteur                     { $$ = ErrCheck() ? nullptr : CreerSousProduit(nullptr, $1); }
  | ListeDeFacteurs VIRG Facteur { $$ = ErrCheck() ? nullptr : CreerSousProduit($1, $3); }
  | ListeDeFacteurs VIRG error  { ERREUR(502); yyclearin; $$ = nullptr; }
  ;

Facteur : IDENT                 { $$ = CreerData($1); } ;

SectionVar
  : %empty
  | VAR SuiteDecVar             { GererDecorVariables(); SetNetKind(1); }
  | VAR error PVIRG             { ERREUR(502); }
  ;

SuiteDecVar
  : DecVar
  | SuiteDecVar DecVar
  ;

DecVar
  : ListeNomsVar IN Domaine PVIRG
                                { GererVariables(listeVar, CreerVar($3)); }
  | PVIRG
  | ListeNomsVar IN Domaine error
                                { ERREUR(509); ViderListe(listeVar); }
  | ListeNomsVar error          { ERREUR(522); yyclearin; ViderListe(listeVar); }
  | ListeNomsVar IN error       { ERREUR(502); if (yychar != TOK_PVIRG) yyclearin;
                                  ViderListe(listeVar); }
  ;

ListeNomsVar
  : IDENT                       { if (!ErrCheck()) AjoutListe(listeVar, $1); }
  | ListeNomsVar VIRG IDENT     { if (!ErrCheck()) AjoutListe(listeVar, $3); }
  | IDENT error                 { ERREUR(502); yyclearin; }
  | ListeNomsVar VIRG error     { ERREUR(502); yyclearin; }
  ;

ValuationArc
  : BEGIN_R NBR_SS END_R        { $$ = CreerBinaire(complex, maillon(CreerConstanteNum($2)), nullptr); }
  | BEGIN_R SuiteExpressionElem END_R
                                { $$ = CreerBinaire(complex, maillon($2), nullptr); }
  ;

PredicatFirst
  : BEGIN_R Predic END_R        { $$ = $2; }
  ;

Predic
  : TRUE                        { $$ = CreerConstanteNum("TRUE"); }
  | FALSE                       { $$ = CreerConstanteNum("FALSE"); SetNetKind(1); }
  | CRO_O Predicat CRO_F        { $$ = $2; SetNetKind(1); }
  | CRO_O Predicat error        { ERREUR(508); $$ = nullptr; }
  | CRO_O error                 { ERREUR(536); $$ = nullptr; }
  ;

ExpressionElem
  : NBR_SS MULT ProduitElementaire
                                { $$ = CreerExpr("*", CreerConstanteNum($1), maillon($3)); SetNetKind(1); }
  | ProduitElementaire          { $$ = $1; SetNetKind(1); }
  | NBR_SS MULT error           { ERREUR(527); $$ = nullptr; }
  ;

SuiteExpressionElem
  : ExpressionElem
  | SuiteExpressionElem PLUS ExpressionElem  { $$ = CreerExpr("+", $1, maillon($3)); }
  | SuiteExpressionElem MOINS ExpressionElem { $$ = CreerExpr("-", $1, maillon($3)); }
  | SuiteExpressionElem PLUS error           { ERREUR(527); $$ = nullptr; }
  | SuiteExpressionElem MOINS error          { ERREUR(527); $$ = nullptr; }
  ;

ElementClasseVar
  : IDENT POINT IDENT           { $$ = CreerConstanteElement($1, $3); SetNetKind(1); }
  | IDENT POINT ALL             { $$ = CreerDiffusion($1); SetNetKind(1); }
  | IDENT                       { $$ = CreerVarConst($1); SetNetKind(1); }
  | NBR_SS                      { $$ = CreerConstanteNum($1); }
  | IDENT INC NBR_SS            { $$ = CreerSuccPred("++", $1, $3); SetNetKind(1); }
  | IDENT DEC NBR_SS            { $$ = CreerSuccPred("--", $1, $3); }
  | IDENT POINT error           { ERREUR(532); $$ = nullptr; }
  | IDENT INC error             { ERREUR(515); if (yychar != TOK_PVIRG) yyclearin; $$ = nullptr; }
  | IDENT DEC error             { ERREUR(515); if (yychar != TOK_PVIRG) yyclearin; $$ = nullptr; }
  ;

ProduitElementaire
  : INF ListeProduit SUP        { $$ = CreerProduitElementaire($2); }
  | INF ListeProduit error      { ERREUR(520); $$ = nullptr; }
  | INF error                   { ERREUR(534); $$ = nullptr; }
  ;

ListeProduit
  : TermeProduit                { $$ = CreerSousProduit(nullptr, $1); }
  | ListeProduit VIRG TermeProduit { $$ = CreerSousProduit($1, $3); }
  | ListeProduit VIRG error     { ERREUR(527); $$ = nullptr; }
  ;

TermeProduit
  : ExpressionElem
  | ElementClasseVar
  ;

TermePredicat : ElementClasseVar ;

Predicat
  : TRUE                        { $$ = CreerConstanteNum("TRUE"); }
  | FALSE                       { $$ = CreerConstanteNum("FALSE"); }
  | NOT Predicat                { $$ = CreerExpr("NOT", $2, nullptr); }
  | PAR_O Predicat PAR_F        { $$ = $2; }
  | Predicat AND Predicat       { $$ = CreerExpr("AND", $1, maillon($3)); }
  | Predicat OR Predicat        { $$ = CreerExpr("OR", $1, maillon($3)); }
  | IDENT IN Domaine            { $$ = CreerExpr("IN", CreerData($1), maillon($3)); }
  | TermePredicat OpRel TermePredicat
                                { $$ = CreerExpr($2, $1, maillon($3)); }
  | NOT error                   { ERREUR(536); $$ = nullptr; }
  | Predicat AND error          { ERREUR(536); $$ = nullptr; }
  | Predicat OR error           { ERREUR(536); $$ = nullptr; }
  | TermePredicat IN error      { ERREUR(537); $$ = nullptr; }
  | IDENT error                 { ERREUR(538); $$ = nullptr; }
  | TermePredicat OpRel error   { ERREUR(539); $$ = nullptr; }
  | TermePredicat error         { ERREUR(540); $$ = nullptr; }
  ;

OpRel
  : EGAL
  | INF
  | SUP
  | INF_E
  | SUP_E
  | N_EGAL
  ;

MarquageInitial
  : BEGIN_R SuiteMarquageInit END_R
                                { $$ = CreerMarquageInitial(listeMarques); }
  | BEGIN_R NBR_SS END_R        { noeud* cell = CreerBinaire(Vt_link,
                                      CreerBinaire(Vt_link, CreerConstanteNum($2), CreerData(nullptr)),
                                      nullptr);
                                  if (cell != nullptr) cell->type = marq_init;
                                  $$ = cell; }
  ;

MarquageInit
  : NBR_SS MULT ExpressionMarquage
                                { $$ = CreerBinaire(Vt_link, $3, CreerData($1)); }
  | ExpressionMarquage          { $$ = CreerBinaire(Vt_link, $1, CreerData(nullptr)); }
  | NBR_SS MULT error           { ERREUR(524); $$ = nullptr; }
  ;

SuiteMarquageInit
  : MarquageInit                { if (!ErrCheck()) ajout_tete(listeMarques, $1); }
  | SuiteMarquageInit VIRG MarquageInit
                                { if (!ErrCheck()) ajout_tete(listeMarques, $3); }
  | SuiteMarquageInit VIRG error
                                { ERREUR(578); yyclearin; ViderListe(listeMarques); }
  | SuiteMarquageInit error     { ERREUR(501); yyclearin; }
  ;

ExpressionMarquage
  : ProduitElementaire          { $$ = $1; SetNetKind(1); }
  ;

SectionCode
  : %empty
  | LANGUAGE IDENT              { g_langage = $2;
                                  std::string file = "code." + g_langage;
                                  g_code = std::fopen(file.c_str(), "w");
                                  if (g_code == nullptr) VelmoraPanic(9007, "code");
                                  SetNetKind(1); }
    PartieCode
  | LANGUAGE IDENT error        { erreur_regle(579); YYABORT; }
  | LANGUAGE error              { erreur_regle(502); YYABORT; }
  ;

PartieCode
  : CODE                        { FILE* info = std::fopen("code.info", "w");
                                  if (info == nullptr) VelmoraPanic(9007, "code.info");
                                  std::fprintf(info, "%s\ncode.%s\n%d\n", g_langage.c_str(),
                                               g_langage.c_str(), velmora_yylineno + 1);
                                  std::fclose(info); }
    SuitedeCode ENDCODE         { if (g_code != nullptr) std::fclose(g_code); g_code = nullptr; }
  ;

SuitedeCode
  : ASCII                       { if (g_code != nullptr) std::fprintf(g_code, "%s\n", $1); }
  | SuitedeCode ASCII           { if (g_code != nullptr) std::fprintf(g_code, "%s\n", $2); }
  ;

%%
