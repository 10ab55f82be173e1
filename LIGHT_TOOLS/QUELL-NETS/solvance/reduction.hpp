#pragma once
// The structural reductions of the flow computation. Each is a test, which
// changes nothing, and a reduction, which applies what the test found.
//
// Place reductions record a flow: row k of MatFlot (a combination of base
// places) equals row k of MatFlotValeur (a marking at column 0, or a
// combination of base places). Transition reductions only simplify the net.
// Every reduction keeps, for each current place p, its rows in MatPre,
// MatPost and MatInitial those of the combination in MatOperation's row p.
// "The four matrices" are MatOperation, MatPost, MatPre and MatInitial.
#include <cstdint>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/zezuruz.hpp"

namespace solvance {

// Null incidence: p has equal non-empty rows in MatPre and MatPost, or no
// non-empty row in either.
bool RedTestPlaceImplicite1(int32_t p, const Mat_Type& MatPre, const Mat_Type& MatPost);
// Removes p; new flow: p's combination = p's initial marking.
void RedPlaceImplicite1(int32_t p, Mat_Type& MatInitial, Mat_Type& MatPre, Mat_Type& MatPost,
                        Entier_Liste& ExistePlace, Mat_Type& MatOperation, Mat_Type& MatFlot,
                        Mat_Type& MatFlotValeur, int32_t& NbFlot);

// Duplicate place: q (the first candidate in place order) and G with p =
// G o q on every arc and in the initial marking.
bool RedTestPlaceSimpl2(int32_t p, int32_t& q, const Mat_Type& M1, const Mat_Type& M2,
                        const Mat_Type& MatInitial, int32_t NbVariable, Fonct_Type& G);
// Removes p; new flow: p's combination = G o q's combination.
void RedPlaceSimpl2(int32_t p, int32_t q, Mat_Type& MatInitial, Mat_Type& MatPre,
                    Mat_Type& MatPost, Entier_Liste& ExistePlace, Mat_Type& MatOperation,
                    const Fonct_Type& G, Mat_Type& MatFlot, Mat_Type& MatFlotValeur,
                    int32_t& NbFlot);

// Complementary place: q and G with incidence(p) + G o incidence(q) = 0.
bool RedTestPlaceSimpl3(int32_t p, int32_t& q, const Mat_Type& M1, const Mat_Type& M2,
                        int32_t NbVariable, Fonct_Type& G);
// New flow: p + G o q = their initial markings so combined; removes p.
void RedPlaceSimpl3(int32_t p, int32_t q, Mat_Type& MatInitial, Mat_Type& MatPre,
                    Mat_Type& MatPost, Entier_Liste& ExistePlace, Mat_Type& MatOperation,
                    const Fonct_Type& G, Mat_Type& MatFlot, Mat_Type& MatFlotValeur,
                    int32_t& NbFlot);

// Neutral transition: one input and one output arc, on the same place, with
// equal functions (p := that place); or no arc at all.
bool RedTestTransitionNeutre1(int32_t t, int32_t& p, const Mat_Type& MatPre,
                              const Mat_Type& MatPost);
bool RedTestTransitionNeutre2(int32_t t, const Mat_Type& MatPre, const Mat_Type& MatPost);
void RedTransitionNeutre(int32_t t, Mat_Type& MatPre, Mat_Type& MatPost,
                         Entier_Liste& ExisteTransition);

// Agglomeration: h is the only transition taking from p, through an
// invertible function (inverse FI), does not give back to p, and what it
// gives (to the places Sortieh) uses only that function's variables.
// Entrep := the transitions giving to p. Called also with MatPre and MatPost
// exchanged.
bool RedTestPost(int32_t& p, int32_t h, Entier_Liste& Sortieh, Entier_Liste& Entrep,
                 const Mat_Type& MatPre, const Mat_Type& MatPost, int32_t NbVariable,
                 Fonct_Type& FI);
// Merges p into the places of Sortieh; removes p and h.
void RedAgglomeration(int32_t p, int32_t h, const Entier_Liste& Sortieh, Mat_Type& MatOperation,
                      Mat_Type& MatPre, Mat_Type& MatPost, Mat_Type& MatInitial,
                      Entier_Liste& ExistePlace, Entier_Liste& ExisteTransition,
                      const Fonct_Type& FI);

// Identity fusion: p, an input of t that is not an output, and q, an output
// that is not an input, both through invertible functions (inverses FIp,
// FIq) that use every variable of t's arcs. Entret, Sortiet := t's input and
// output places.
bool RedTestIdentitepq(int32_t& p, int32_t& q, int32_t t, Entier_Liste& Entret,
                       Entier_Liste& Sortiet, const Mat_Type& MatPre, const Mat_Type& MatPost,
                       int32_t NbVariable, Fonct_Type& FIp, Fonct_Type& FIq);
// Folds p2 into h's input places and h's other outputs into p1's; removes p2
// and h.
void RedIdentitepq(int32_t p1, int32_t p2, int32_t h, const Entier_Liste& Entreh,
                   Entier_Liste Sortieh, Mat_Type& MatOperation, Mat_Type& MatPre,
                   Mat_Type& MatPost, Mat_Type& MatInitial, Entier_Liste& ExistePlace,
                   Entier_Liste& ExisteTransition, const Fonct_Type& FI1, const Fonct_Type& FI2);

}  // namespace solvance
