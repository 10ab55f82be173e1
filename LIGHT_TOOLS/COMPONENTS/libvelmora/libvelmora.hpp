#pragma once
// The message channel between velmora and its lurano peer: two named pipes,
// one VEXA command a message.

// Checker side: the input pipe is argv[1], the output pipe argv[2] (the
// output is opened first). 0, or -1 when a pipe cannot be opened.
int Init_Comm(int argc, char** argv);
// One message, zero-ended, into buffer (1024 bytes); a lost peer or the end
// marker reads as the empty message. -1 without channel.
int GetMessage(char* buffer);
int SendMessage(const char* text);

// Peer side: makes the pipes, starts velmora from the tool directory and
// opens "velmora_fifo_in" then "velmora_fifo_out". 0, or -1 (also when
// velmora ends before it opens its pipes).
int VELMORA_Init();
int VELMORA_Envoyer(const char* text);
// -1 without channel or when the checker has gone (buffer left empty).
int VELMORA_Recevoir(char* buffer);
int VELMORA_Fin();  // sends "En()"
int Close_Comm();   // closes both pipes and removes them
// Waits for velmora to end: its exit code (128+n for a signal), -1 when it
// was never started.
int VELMORA_Attendre();
