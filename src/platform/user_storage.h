// Where the player's files are kept beyond this process. On the desktop that
// is the disk the files are written to. In a browser the files live in
// memory and are kept in IndexedDB, which every tab of the game shares: an
// update takes the tabs' lock, reads what other tabs kept, and writes back
// what it changed before the game reports a file saved.
#pragma once

// Begins an update of the player's files (nested updates count as one):
// from here on no other tab changes them, and what they kept is read in.
void BeginUserFilesUpdate();
// Keeps what changed so far; false when it could not be kept (a full
// quota, storage the browser refuses), told once on standard error.
bool KeepUserFiles();
// Ends the update: what changed is kept, and the other tabs may go on.
// False as for KeepUserFiles.
bool EndUserFilesUpdate();

// A file written for the player to take away (a screendump) is handed over:
// in a browser it is downloaded; on the desktop it is where it was written.
void OfferToPlayer(const char* path);

// An update held while it lives.
class UserFilesUpdate {
public:
    UserFilesUpdate() { BeginUserFilesUpdate(); }
    ~UserFilesUpdate() {
        if (!ended_) EndUserFilesUpdate();
    }
    // Ends it now, with the answer of EndUserFilesUpdate.
    bool End() {
        ended_ = true;
        return EndUserFilesUpdate();
    }
    UserFilesUpdate(const UserFilesUpdate&) = delete;
    UserFilesUpdate& operator=(const UserFilesUpdate&) = delete;

private:
    bool ended_ = false;
};
