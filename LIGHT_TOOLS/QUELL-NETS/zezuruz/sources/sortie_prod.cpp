#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"
void ListeClassesAfficheListeEltsPROD(FILE*) {}
void ListePlacesAfficheListePROD(FILE*) {}
void ListeTransitionsAfficheListePROD(FILE*) {}
