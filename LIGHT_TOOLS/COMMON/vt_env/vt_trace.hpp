#pragma once
// Trace lines, status lines, warnings and the tool's message catalogue.

// "#(<tool>):<text>" on standard error; unless stand-alone also
// "TR(<len>:<text>)" on the current output.
void VtTrace(const char* text);

// A status line: STT_MSG on the default output when started by the platform
// or allowed, else (stand-alone) the text on standard error.
void VtSendWaitingMessage(const char* text);

// "$(<tool>):<text>" on standard error and "WN(<len>:<text>)" on the current
// output (printed in standard-output mode).
void VtOldSVimpression(const char* text);

// Message <number> of "<main workspace>GWS_<kit>/erreur.<language>" (falling
// back to erreur.0) into message (1024 characters). -1 when no catalogue.
int VtOldGetMessErreur(int number, char* message);
