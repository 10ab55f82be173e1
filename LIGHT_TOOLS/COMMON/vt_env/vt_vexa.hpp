#pragma once
// VEXA commands to and from the platform: one command a message, at most
// 255 bytes; long texts cut into numbered commands; VEXA files handed over;
// the small senders of one command each.

#include <cstdio>

struct VtChannelIOParams;

enum VtFilePostCondition { kVt_DoNotDeleteIt = 0, kVt_DeleteIt = 1 };

enum {
  ETAT_Inactif = 1,
  ETAT_Actif = 2,
  ETAT_Termine = 3,
  ETAT_Stop = 4,
  ETAT_Back = 5,
  ETAT_Errone = 6,
  ETAT_Enable = 7,
  ETAT_Disable = 8,
  ETAT_Incremental = 9,
};

constexpr int kVt_MaxCommandLength = 255;

extern VtChannelIOParams* g_vtCurrentInputChannelIOParams;
extern VtChannelIOParams* g_vtCurrentOutputChannelIOParams;

void VtClSetCurrentChannelIO(VtChannelIOParams* input, VtChannelIOParams* output);
void VtEnvSetDefaultOutputStream(FILE* stream);
FILE* VtEnvDefaultOutputStream();

// Stand-alone, a result set's title waits at the end of its line for the
// set's first line. VtEnvTitleWaits(stream) records the title just written
// on stream (nullptr: none waits, a line went after it); VtEnvEndTitleLine
// ends the line of a title still waiting, as every command printed does
// before its own text, and so does the end of a set left without lines.
void VtEnvTitleWaits(FILE* stream);
void VtEnvEndTitleLine();

// One command on request (else the current output); without any, printed in
// standard-output mode, else on standard error. 256 bytes or more: refused.
void VtClSendChannelVexa(VtChannelIOParams* request, const char* text);

// One message from request (else the current input), blocking, zero-ended in
// buffer (1024 bytes). The length, or the negative read result.
int VtClReceiveChannelVexa(char* buffer, VtChannelIOParams* request);
int VtClRecoitVEXA(char* buffer);
int VtOldRecoitVEXA(char* buffer);
int VTOldRecoitVEXANonBl(char* buffer);

// Cut text into "<prefix><header><chunk>)" commands, line by line.
void VtClSendText(const char* prefix, const char* text, int globalSize);
void VtClSendOneText(const char* prefix, const char* text, int textLen, int count, bool firstLine,
                     bool lastLine, int globalSize);
void VtClSendTextResponse(const char* text);
void VtClSendMultipleText(const char* prefix, const char* text);

void VtClSendFile(const char* path, VtFilePostCondition postCondition);
void VtClSendMainWorkSpaceFile(const char* shortName);
void VtClSendModelWorkSpaceFile(const char* shortName, VtFilePostCondition postCondition);

// Single-command senders.
void VtOldEnvoiDetruitObjet(long n);
void VtOldEnvoiAfficherDialogue(long n);
void VtOldEnvoiCreerDialogue(long n, int type, int buttons, const char* windowTitle,
                             const char* help, const char* title, int input, int multi,
                             const char* defaultValue);
void VtOldEnvoiDebutDialogue();
void VtOldEnvoiFinDialogue();
void VtOldEnvoiDetruireDialogue(long n);
void VtOldEnvoiDialogueSuite(long n, const char* line);
void VtOldEnvoiDebutEnsemble();
void VtOldEnvoiDebutEnsemble2(const char* name, int kind);
void VtOldEnvoiFinEnsemble();
void VtOldEnvoiResultatObjet(long n);
void VtOldEnvoiMiseEnEvidence(long n);
void VtOldEnvoiMiseEnEvidenceAttribut(long n, const char* attribute, int from, int to);
void VtOldEnvoiReponseTexte(const char* text);
void VtOldEnvoiReponseTrace(const char* text);
void VtOldEnvoiReponseNumTexte(int n);
void VtOldEnvoiCategorieResultat(int code);
void VtOldEnvoiModifAttribut(long n, const char* name, const char* value);
void VtOldEnvoiSupprimerTypeObjet(const char* attributeType, const char* objectType);
void VtOldEnvoiVEXA(const char* vexaParam, const char* vexaCommand);

// Older entries that send nothing.
bool VtOldInitVEXA_a(int argc, char** argv);
void VtOldFinInitVEXA_a();
void VtOldEnvoiFinReponse();
void VtOldEnvoiFinReponse2(int n);
void VtOldEnvoiDebutReponse(int question);
void VtOldArretVEXA_a();
int VtOldCheminExecApplication(char* fileName);
int VtOldDejaTravaille();
void VtOldEnvoiEtatQuestion(int question, int state, const char* message);
