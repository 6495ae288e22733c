// A journal that two users share, through its group or an ACL: each saves with a copy of the
// program of their own (a real process as that user), and afterwards the other can still
// read and write it; owner, group, mode, ACL and extended attributes are as they were.

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "copies.h"
#include "core/journal/listfile.h"
#include "support/testsupport.h"

namespace {

using namespace copies;

constexpr uid_t kOwner = 41001;   // whose journal it is
constexpr uid_t kOther = 41002;   // who shares it
constexpr gid_t kGroup = 41500;   // the group both are in

std::vector<std::string> As(uid_t user) {
    return {"setpriv", "--reuid=" + std::to_string(user), "--regid=" + std::to_string(user),
            "--groups=" + std::to_string(kGroup)};
}

struct Access {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    QByteArray acl, mark;  // the ACL and a user's own attribute, as stored
    friend bool operator==(const Access&, const Access&) = default;
};

QByteArray Attribute(const QByteArray& path, const char* name) {
    char value[4096];
    const ssize_t n = lgetxattr(path.constData(), name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, n);
}

Access AccessOf(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    struct stat st {};
    stat(path.constData(), &st);
    return {st.st_uid, st.st_gid, st.st_mode & 07777, Attribute(path, "system.posix_acl_access"),
            Attribute(path, "user.zirna")};
}

void PrintTo(const Access& a, std::ostream* os) {
    *os << "owner " << a.owner << " group " << a.group << " mode " << std::oct << a.mode
        << std::dec << " acl " << a.acl.toHex().toStdString() << " mark " << a.mark.toStdString();
}

// The shared folder, open to the group (as such folders are set up), with the journal of
// kOwner in it.
QString SharedFolder(mode_t journalMode, gid_t journalGroup) {
    // The test's own folder is private; the users only pass through it.
    chmod(".", 0711);
    QDir().mkdir("gedeeld");
    chown("gedeeld", 0, kGroup);
    chmod("gedeeld", 02770);
    const QString journal = "gedeeld/" + kListFileName;
    WriteFileBytes(journal, "14.feb.24 (oud) / 01 02 03\r\n");
    chown(QFile::encodeName(journal).constData(), kOwner, journalGroup);
    chmod(QFile::encodeName(journal).constData(), journalMode);
    return QDir::current().filePath("gedeeld");
}

bool Succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Saves by the other user, the owner and the other again each go through, and leave the
// journal with the access it had.
void SaveInTurns(const QString& folder) {
    const QString journal = folder + "/" + kListFileName;
    const Access before = AccessOf(journal);
    int n = 0;
    for (uid_t user : {kOther, kOwner, kOther}) {
        SCOPED_TRACE(user);
        Copy copy(folder, As(user));
        EXPECT_EQ(copy.Do(QString("save r%1").arg(++n)), "ok");
        EXPECT_EQ(AccessOf(journal), before);
    }
    QStringList lines = decodeListBytes(ReadFileBytes(journal)).lines.toStringList();
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.value(3), Saved("r3"));
}

TEST(SharedJournal, SharedThroughItsGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
    if (!Succeeds("setpriv --version")) GTEST_SKIP() << "setpriv is not installed";
    const QString folder = SharedFolder(0660, kGroup);
    // A mark of the user's own on the file stays as well.
    lsetxattr(QFile::encodeName(folder + "/" + kListFileName).constData(), "user.zirna", "ja", 2, 0);
    SaveInTurns(folder);
}

TEST(SharedJournal, SharedThroughAnAcl) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
    if (!Succeeds("setpriv --version") || !Succeeds("setfacl --version")) {
        GTEST_SKIP() << "setpriv or setfacl is not installed";
    }
    // The owner's own group; the other user may read and write it by the ACL alone.
    const QString folder = SharedFolder(0640, kOwner);
    const std::string journal = QFile::encodeName(folder + "/" + kListFileName).toStdString();
    if (!Succeeds("setfacl -m u:" + std::to_string(kOther) + ":rw " + journal)) {
        GTEST_SKIP() << "this file system keeps no ACL";
    }
    SaveInTurns(folder);
}

}  // namespace
