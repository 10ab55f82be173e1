// The single-command senders and the older entries that send nothing.

#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_counted.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

namespace {

std::string counted(const char* text) { return vt_counted(text ? text : ""); }

void send(const std::string& command) { VtClSendChannelVexa(nullptr, command.c_str()); }

std::string n(long v) { return std::to_string(v); }

}  // namespace

void VtOldEnvoiDetruitObjet(long id) { send("SU(" + n(id) + ")"); }
void VtOldEnvoiAfficherDialogue(long id) { send("AD(" + n(id) + ")"); }

void VtOldEnvoiCreerDialogue(long id, int type, int buttons, const char* windowTitle,
                             const char* help, const char* title, int input, int multi,
                             const char* defaultValue) {
  std::string c = "CE(" + n(id) + "," + n(type) + "," + n(buttons) + "," + counted(windowTitle) +
                  "," + counted(help) + "," + counted(title) + "," + n(input) + "," + n(multi) + ",";
  if (defaultValue != nullptr) c += counted(defaultValue);
  send(c + ")");
}

void VtOldEnvoiDebutDialogue() { send("DC()"); }
void VtOldEnvoiFinDialogue() { send("FF()"); }
void VtOldEnvoiDetruireDialogue(long id) { send("DG(" + n(id) + ")"); }
void VtOldEnvoiDialogueSuite(long id, const char* line) {
  send("DS(" + n(id) + "," + counted(line) + ")");
}
void VtOldEnvoiDebutEnsemble() { send("DE()"); }

void VtOldEnvoiDebutEnsemble2(const char* name, int kind) {
  g_vtErrno = kVt_NoErr;
  if (name == nullptr) {
    VtTrace("Vt OldEnvoiDebutEnsemble2:setName==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  send("DE(" + counted(name) + "," + n(kind) + ")");
}

void VtOldEnvoiFinEnsemble() { send("FE()"); }
void VtOldEnvoiResultatObjet(long id) { send("RO(" + n(id) + ")"); }
void VtOldEnvoiMiseEnEvidence(long id) { send("ME(" + n(id) + ")"); }

void VtOldEnvoiMiseEnEvidenceAttribut(long id, const char* attribute, int, int) {
  send("MT(" + n(id) + "," + counted(attribute) + ",,)");
}

void VtOldEnvoiReponseTexte(const char* text) {
  if (text && std::strlen(text) > 200)
    VtTrace("Vt OldEnvoiReponseTexte:bufferTexte too large (have to be cut !)");
  send("RT(" + counted(text) + ")");
}

void VtOldEnvoiReponseTrace(const char* text) {
  if (text == nullptr) {
    VtTrace("Vt OldEnvoiReponseTrace:bufferTexte==NULL");
    return;
  }
  if (std::strlen(text) > 200)
    VtTrace("Vt OldEnvoiReponseTrace:bufferTexte too large (have to be cut !)");
  send("TR(" + counted(text) + ")");
}

void VtOldEnvoiReponseNumTexte(int) { send("RT(42:Vt OldEnvoiReponseNumTexte not implemented)"); }
void VtOldEnvoiCategorieResultat(int code) { send("CR(" + n(code) + ")"); }

void VtOldEnvoiModifAttribut(long id, const char* name, const char* value) {
  send("XA(" + n(id) + "," + counted(name) + "," + counted(value) + ")");
}

void VtOldEnvoiSupprimerTypeObjet(const char* attributeType, const char* objectType) {
  send("SO(" + (attributeType ? counted(attributeType) : std::string()) + "," +
       counted(objectType) + ")");
}

void VtOldEnvoiVEXA(const char* vexaParam, const char* vexaCommand) {
  g_vtErrno = kVt_NoErr;
  if (vexaParam == nullptr || vexaCommand == nullptr) {
    VtTrace(vexaParam == nullptr ? "Vt OldEnvoiVEXA:vexaParam==NULL"
                                 : "Vt OldEnvoiVEXA:vexaCommand==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  send(std::string(vexaCommand) + "(" + vexaParam + ")");
}

bool VtOldInitVEXA_a(int, char**) { return false; }
void VtOldFinInitVEXA_a() {}
void VtOldEnvoiFinReponse() {
  VtTrace("Vt OldEnvoiFinReponse:Please do not use FR ! Vantor will do it for you.");
}
void VtOldEnvoiFinReponse2(int) {
  VtTrace("Vt OldEnvoiFinReponse2:Please do not use FR ! Vantor will do it for you.");
}
void VtOldEnvoiDebutReponse(int question) {
  std::string t = "Vt OldEnvoiDebutReponse for question " + n(question) +
                  ", Please do not use DR ! Vantor will do it for you.";
  VtTrace(t.c_str());
}
void VtOldArretVEXA_a() { VtTrace("Vt OldArretVEXA_a called"); }

int VtOldCheminExecApplication(char* fileName) {
  VtTrace("Vt OldCheminExecApplication: will give correct path");
  if (fileName) fileName[0] = '\0';
  return -1;
}

int VtOldDejaTravaille() {
  VtTrace("Vt OldDejaTravaille:to be done");
  return 0;
}

void VtOldEnvoiEtatQuestion(int question, int state, const char* message) {
  static const char* const names[] = {"",        "Inactif", "Actif",  "Termine", "Stop",
                                      "Back",    "Errone",  "Enable", "Disable", "Incremental"};
  if (state == ETAT_Actif) {
    if (message == nullptr) VtTrace("Vt OldEnvoiEtatQuestion: ETAT_Actif et message vide ?");
    else VtSendWaitingMessage(message);
  } else if (state == ETAT_Inactif) {
    VtTrace("Vt OldEnvoiEtatQuestion:ETAT_Inactif");
  } else if (state >= ETAT_Termine && state <= ETAT_Incremental) {
    std::string t = std::string("Vt OldEnvoiEtatQuestion: ETAT_") + names[state] +
                    " sur question " + n(question);
    VtTrace(t.c_str());
  } else {
    std::string t = "Vt OldEnvoiEtatQuestion: unknown state " + n(state);
    VtTrace(t.c_str());
  }
}
