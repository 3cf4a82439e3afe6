// On the desktop a file written is kept: the disk is the storage, and the
// lock between running games is the directory's (DirectoryLock).
#include "platform/user_storage.h"

void BeginUserFilesUpdate() {}

bool KeepUserFiles() { return true; }

bool EndUserFilesUpdate() { return true; }

void OfferToPlayer(const char*) {}
