// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia plot -o` run as the real program writes its file as a Unix tool should: a regular
// file replaced whole, links followed, modes kept, devices and FIFOs written directly, "-" as
// standard output, and every failure named with its cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/png_reading.h"
#include "support/pseudo_terminal.h"
#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

// These tests run the program through a shell and then look at what it left on disk: the bytes,
// the kind of file, the links and the mode. The fixture first plots once into an ordinary file and
// keeps those bytes as the reference. Later runs must therefore use the same plot arguments, which
// this constant holds, or no comparison of bytes could succeed. Paths given to the program are
// relative to the test's folder, where the shell runs, and several tests end by listing that
// folder for leftovers.
const std::string kPlot = " plot 'sin(w)' --from -3 --to 3";

class PlotOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestFolder();
    ASSERT_EQ(RunShell(dir, Traccia() + kPlot + " -o " + ShellQuoted((dir / "reference.png").string())).status, 0);
    reference = ReadWholeFile(dir / "reference.png");
    // Decoding the reference once makes the later comparisons of bytes mean a real picture, not
    // two equal pieces of rubbish.
    ASSERT_TRUE(DecodeIndexedPng(reference).has_value());
    // Removed so that ExpectOnly sees just what the test itself made.
    fs::remove(dir / "reference.png");
  }
  void TearDown() override {
    // A failed test leaves its folder behind to be looked at.
    if (!HasFailure()) fs::remove_all(dir);
  }
  // The text in before goes straight in front of the program's name, so it must bring its own
  // separator: "umask 077; " ends a command, "cat fifo > from_fifo & " starts one in the
  // background, and a wrapper such as setpriv needs its last blank.
  ShellRun Plot(const std::string& output, const std::string& before = "") {
    return RunShell(dir, before + Traccia() + kPlot + " -o " + ShellQuoted(output));
  }
  // No temporary is left in the folder.
  void ExpectOnly(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted, and callers must give
    // theirs sorted too. A subfolder counts as one name; its contents are not looked at.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }
  static mode_t Mode(const fs::path& path) {
    struct stat status {};
    // lstat does not follow a link, so the kind of the name itself is seen. The result holds the
    // type bits as well as the permissions.
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
  }
  fs::path dir;
  std::string reference;  // the bytes of the plot
};

TEST_F(PlotOutput, DevicesAreWrittenNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "making device nodes (mknod) needs root; this test runs as another user";
  // On Linux, character device 1:7 fails each write with "No space left on device", and 1:3
  // swallows whatever is written.
  ASSERT_EQ(mknod((dir / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  ASSERT_EQ(mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const ShellRun full = Plot("full");
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "traccia: cannot write 'full': No space left on device\n");
  const ShellRun null = Plot("null");
  EXPECT_EQ(null.status, 0) << null.err;
  // Had the output been renamed over the node, a regular file would stand here.
  EXPECT_TRUE(S_ISCHR(Mode(dir / "full")));
  EXPECT_TRUE(S_ISCHR(Mode(dir / "null")));
  ExpectOnly({"full", "null"});
}

TEST_F(PlotOutput, FifoAndStandardOutputAreWrittenDirectly) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  // Opening a FIFO for writing blocks until someone reads it, so the reader is started first, in
  // the background of the same shell.
  const ShellRun fifo = Plot("fifo", "cat fifo > from_fifo & ");
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  RunShell(dir, "wait");
  EXPECT_TRUE(S_ISFIFO(Mode(dir / "fifo")));
  // The comparison stands inside EXPECT_TRUE so that a mismatch does not print a binary file into
  // the log.
  EXPECT_TRUE(ReadWholeFile(dir / "from_fifo") == reference);
  for (const char* name : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(name);
    const ShellRun toFile = RunShell(dir, Traccia() + kPlot + " -o " + name + " > redirected");
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_TRUE(ReadWholeFile(dir / "redirected") == reference);
    const ShellRun toPipe = RunShell(dir, Traccia() + kPlot + " -o " + name + " | cat > piped");
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    EXPECT_TRUE(ReadWholeFile(dir / "piped") == reference);
  }
  // An append stays an append: the descriptor is written as the shell set it up.
  WriteWholeFile(dir / "log", "before\n");
  // Truncating the file or writing from its start would lose the line already in the log.
  EXPECT_EQ(RunShell(dir, Traccia() + kPlot + " -o - >> log").status, 0);
  EXPECT_TRUE(ReadWholeFile(dir / "log") == "before\n" + reference);
}

TEST_F(PlotOutput, LinksAreFollowedAndStay) {
  fs::create_directories(dir / "sub");
  WriteWholeFile(dir / "target.png", "old");
  // A relative link is resolved from the folder it lies in: sub/chain.png leads to link.png one
  // level up, and that to target.png.
  fs::create_symlink("target.png", dir / "link.png");
  fs::create_symlink("../link.png", dir / "sub" / "chain.png");  // a link to a link, from another folder
  fs::create_symlink("new.png", dir / "dangling.png");
  const struct {
    const char* link;
    const char* target;
  } cases[] = {
      {"link.png", "target.png"},
      {"sub/chain.png", "target.png"},
      {"dangling.png", "new.png"},  // the dangling link's target is made
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // Reset for each case, or the picture from the case before would satisfy the check.
    WriteWholeFile(dir / "target.png", "old");
    const ShellRun run = Plot(c.link);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir / c.link));
    EXPECT_TRUE(ReadWholeFile(dir / c.target) == reference);
  }
  EXPECT_EQ(fs::read_symlink(dir / "sub" / "chain.png"), "../link.png");
}

// Every name of a file with hard links sees the new picture: it is written in place.
TEST_F(PlotOutput, HardLinksKeepSharingTheFile) {
  WriteWholeFile(dir / "a.png", std::string(100000, 'x'));  // longer than the picture: cut to it
  fs::create_hard_link(dir / "a.png", dir / "b.png");
  const ShellRun run = Plot("a.png");
  EXPECT_EQ(run.status, 0) << run.err;
  // Replacing a.png by a rename would leave it with one link, and b.png with the old bytes.
  EXPECT_EQ(fs::hard_link_count(dir / "a.png"), 2u);
  EXPECT_TRUE(ReadWholeFile(dir / "b.png") == reference);
}

TEST_F(PlotOutput, AnExistingFileKeepsItsModeANewOneFollowsTheUmask) {
  // A new file gets 0666 less the umask: 077 gives 0600 and 002 gives 0664. An existing file
  // ignores the umask, so 0664 stays 0664 even under 077.
  const struct {
    const char* umask;
    int existing;  // -1: a new file
    mode_t mode;
  } cases[] = {
      {"022", -1, 0644}, {"077", -1, 0600}, {"002", -1, 0664}, {"022", 0600, 0600},
      {"077", 0664, 0664}, {"022", 0751, 0751},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("umask ") + c.umask + ", existing mode " + std::to_string(c.existing));
    fs::remove(dir / "out.png");
    if (c.existing >= 0) {
      WriteWholeFile(dir / "out.png", "old");
      // chmod is not subject to the umask, so the file has exactly this mode before the run.
      ASSERT_EQ(chmod((dir / "out.png").c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    const ShellRun run = Plot("out.png", std::string("umask ") + c.umask + "; ");
    EXPECT_EQ(run.status, 0) << run.err;
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(Mode(dir / "out.png") & 07777, c.mode);
    EXPECT_TRUE(ReadWholeFile(dir / "out.png") == reference);
  }
  ExpectOnly({"out.png"});
}

TEST_F(PlotOutput, EveryNameThatFitsIsWritten) {
  const std::string longest = std::string(251, 'n') + ".png";  // 255 characters
  const ShellRun fits = Plot("sub/" + longest, "mkdir sub; ");
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_TRUE(ReadWholeFile(dir / "sub" / longest) == reference);
  WriteWholeFile(dir / "sub" / longest, "old");  // replaced, too
  EXPECT_EQ(Plot("sub/" + longest).status, 0);
  EXPECT_TRUE(ReadWholeFile(dir / "sub" / longest) == reference);
  const ShellRun tooLong = Plot("n" + longest);
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_EQ(tooLong.err, "traccia: cannot write 'n" + longest + "': File name too long\n");
  ExpectOnly({"sub"});
}

TEST_F(PlotOutput, FailuresNameThePathAndTheCause) {
  WriteWholeFile(dir / "file", "mine");
  fs::create_directories(dir / "folder");
  const struct {
    std::string args;
    std::string error;
  } cases[] = {
      {"-o ''", "traccia: -o needs a file name, or - for standard output\n"},
      {"-o missing/x.png", "traccia: cannot write 'missing/x.png': No such file or directory\n"},
      {"-o file/x.png", "traccia: cannot write 'file/x.png': Not a directory\n"},
      {"-o folder", "traccia: cannot write 'folder': Is a directory\n"},
      {"-o folder/", "traccia: cannot write 'folder/': Is a directory\n"},
      {"-o a.png -o b.png", "traccia: option '-o' given twice\nTry 'traccia plot --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const ShellRun run = RunShell(dir, Traccia() + kPlot + " " + c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.err, c.error);
  }
  // The failed runs must leave what was there untouched.
  EXPECT_EQ(ReadWholeFile(dir / "file"), "mine");
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  ExpectOnly({"file", "folder"});
}

// The format is the extension's, in any case; an unknown one, or none, is refused before
// anything is written, naming the formats.
TEST_F(PlotOutput, TheFormatComesFromTheExtension) {
  const std::string formats = "; the formats are PNG (.png), SVG (.svg), PDF (.pdf) and WAV (.wav)\n";
  const struct {
    std::string name;
    std::string error;
  } refused[] = {
      {"x.jpg", "traccia: cannot write 'x.jpg': unknown format '.jpg'" + formats},
      {"x.JPEG", "traccia: cannot write 'x.JPEG': unknown format '.jpeg'" + formats},
      {"x", "traccia: cannot write 'x': a name without an extension" + formats},
      {"plots.d/x", "traccia: cannot write 'plots.d/x': a name without an extension" + formats},
      {"x.png.bak", "traccia: cannot write 'x.png.bak': unknown format '.bak'" + formats},
  };
  fs::create_directories(dir / "plots.d");
  for (const auto& c : refused) {
    const ShellRun run = Plot(c.name);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, c.error);
  }
  ExpectOnly({"plots.d"});
  fs::remove(dir / "plots.d");

  EXPECT_EQ(Plot("upper.PNG").status, 0);
  EXPECT_TRUE(ReadWholeFile(dir / "upper.PNG") == reference);
  EXPECT_EQ(Plot("mixed.Svg").status, 0);
  EXPECT_EQ(ReadWholeFile(dir / "mixed.Svg").rfind("<?xml", 0), 0u);
  ExpectOnly({"mixed.Svg", "upper.PNG"});
}

// As gzip does: binary data is not poured onto a terminal, and nothing reaches it but the
// reason.
TEST(PlotOutputTerminal, StandardOutputOnATerminalIsRefused) {
  support::PseudoTerminal terminal({"plot", "sin(w)", "--from", "-3", "--to", "3", "-o", "-"});
  ASSERT_TRUE(terminal.Started());
  EXPECT_EQ(terminal.Wait(), 2);
  EXPECT_EQ(terminal.Shown(),
            "traccia: the PNG is not written to a terminal: redirect standard output or use -o FILE\r\n");
}

TEST_F(PlotOutput, AFolderThatCannotBeWrittenIsNamed) {
  fs::create_directories(dir / "locked");
  WriteWholeFile(dir / "locked" / "mine.png", "old");
  // Root writes in a read-only folder all the same: run as root, the program runs as nobody,
  // who owns the folder and the file.
  std::string asUser;
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown((dir / "locked").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown((dir / "locked" / "mine.png").c_str(), kNobody, kNobody), 0);
    // The supplementary groups are dropped as well, so none of root's groups can lend the program
    // access.
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  // Without write permission on the folder no name can be created, renamed or removed in it, but
  // mine.png keeps its own mode and can still be opened for writing. This comes after the setup,
  // which needs the folder writable.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const ShellRun run = Plot("locked/x.png", asUser);
  const ShellRun writable = Plot("locked/mine.png", asUser);  // a file that may be written: in place
  // Restored before the checks, so that the folder can be emptied at the end whatever they find.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "traccia: cannot write 'locked/x.png': Permission denied\n");
  EXPECT_EQ(writable.status, 0) << writable.err;
  EXPECT_TRUE(ReadWholeFile(dir / "locked" / "mine.png") == reference);
}

}  // namespace
}  // namespace traccia
