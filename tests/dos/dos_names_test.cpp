// Names, masks, paths and time stamps: the small rules under every search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "dos/dos_mask.h"
#include "dos/dos_path.h"
#include "dos/dos_stamp.h"
#include "dos/mount_label.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

TEST(ShortName, Validity) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"README.TXT", true}, {"readme.txt", true}, {"A", true},       {"12345678.123", true},
      {"$~!#%&'.()-", true}, {"_{}@^`~.!", true}, {"\x82T\x90.\xE1", true},
      {"123456789", false}, {"NAME.1234", false}, {"NAME.", false}, {".NAME", false},
      {"A.B.C", false},     {"A B", false},       {"A+B", false},  {"", false},
      {"a\x01", false},
  };
  // Valid names have one to eight characters, optionally a dot and one to three more. A leading or
  // trailing dot, a second dot, a blank, '+' and control bytes are rejected, while lower case and
  // bytes above 0x7F pass.
  for (const Case& c : cases) EXPECT_EQ(IsValidShortName(c.name), c.valid) << c.name;
}

// Collisions are settled over the whole list, not in input order. The same host name gets the same
// short name whichever order the list comes in, and no two results are the same DOS name.
TEST(ShortName, AssignmentIgnoresOrderAndKeepsNamesUnique) {
  std::vector<std::string> a = {"b.txt", "B.TXT", "long name.txt", "Long Name.txt"};
  std::vector<std::string> b = {"Long Name.txt", "B.TXT", "long name.txt", "b.txt"};
  auto da = AssignShortNames(a), db = AssignShortNames(b);
  for (size_t i = 0; i < a.size(); ++i) {
    // j is the position of the same host name in the reordered list.
    size_t j = std::find(b.begin(), b.end(), a[i]) - b.begin();
    EXPECT_EQ(da[i], db[j]) << a[i];
  }
  EXPECT_EQ(da[1], "B.TXT");  // sorts first, keeps its name
  // Without aliases, b.txt would be the same DOS name as B.TXT, and the two spellings of the long
  // name would be the same as each other.
  EXPECT_FALSE(SameDosName(da[0], da[1]));
  EXPECT_FALSE(SameDosName(da[2], da[3]));
}

// Aliases are stored in catalogs: the same directory must give the same
// aliases from one version to the next.
TEST(ShortName, AliasesStayAsTheyWere) {
  struct Case {
    const char* host;
    const char* dos;
  } cases[] = {
      {"b.txt", "B~F861.TXT"},          {"B.TXT", "B.TXT"},
      {"long name.txt", "LON~E51B.TXT"}, {".hidden", "HID~B6C2"},
      {"a.b.c", "AB~8501.C"},           {"x y.tar.gz", "XYT~5F11.GZ"},
      {"\xE2\x82\xAC uro.doc", "_UR~BC92.DOC"}, {"bad\xFF.bin", "BAD~622E.BIN"},
      {"...", "_~16DA"},                {"a+b=c.html", "A_B~B3A0.HTM"},
      {"name.1234", "NAM~1E78.123"},    {"caf\xC3\xA9.txt", "caf\x82.txt"},
  };
  std::vector<std::string> hosts;
  for (const Case& c : cases) hosts.push_back(c.host);
  // All aliases come from one call, so b.txt finds its plain name taken by B.TXT. Aliases take the
  // form of up to three base characters, a tilde, four hex digits and up to three extension
  // characters; characters a short name cannot hold are dropped or turned into '_'. The last case
  // keeps its lower-case letters and gets no tilde.
  std::vector<std::string> dos = AssignShortNames(hosts);
  for (size_t i = 0; i < hosts.size(); ++i) EXPECT_EQ(dos[i], cases[i].dos) << cases[i].host;
}

TEST(DosMask, Matching) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true}, {"*.*", "NOEXT", true},     {"*.*", "..", true},
      {"*", "NOEXT", true},        {"*", "README.TXT", false}, {"*.TXT", "readme.txt", true},
      {"R?AD*.T*", "README.TXT", true}, {"????.*", "READ.ME", true}, {"????.*", "README", false},
      {"README.TXT", "README.TXT", true}, {"README.TX", "README.TXT", false},
      {"A*B.*", "AXXB.C", true},   // everything after '*' in a part is ignored, as on DOS
      {"LONGNAMEX.TXT", "LONGNAME.TXT", true},  // the ninth character falls away
  };
  // Comparison ignores case. '?' takes exactly one character, so a four-'?' base fails on a
  // six-letter one. A mask without a dot matches only names without an extension, while *.* also
  // matches those and the dot entries.
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST(DosPath, Expansion) {
  // The current-directory callback gives drive A the path UTIL\SUB and every other drive the root.
  auto cwd = [](char drive) { return drive == 'A' ? DirPath{"UTIL", "SUB"} : DirPath{}; };
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"*.*", "A:\\UTIL\\SUB\\*.*"},     {"A:\\*.*", "A:\\*.*"},
      {"..\\X.TXT", "A:\\UTIL\\X.TXT"},  {"..\\..\\..\\X", "A:\\X"},
      {"A:", "A:\\UTIL\\SUB\\"},         {"b:docs/read.me", "B:\\docs\\read.me"},
      {"\\UTIL\\.\\DEEP\\", "A:\\UTIL\\DEEP\\"}, {"..", "A:\\UTIL\\"},
      {"C:\\A\\..", "C:\\"},             {"A:\\\\UTIL\\\\F", "A:\\UTIL\\F"},
  };
  // Relative input joins the default drive's current directory. '..' past the root stays at the
  // root, and '.' and doubled separators drop out. '/' becomes a backslash, and the drive letter
  // is upper-cased while name case is kept. A bare drive, or a path ending in a separator, keeps
  // its trailing backslash.
  for (const Case& c : cases) EXPECT_EQ(ExpandDosPath(c.in, 'A', cwd).Text(), c.out) << c.in;
  // An explicit drive in the text overrides the default drive C, and DirectoryText of an expanded
  // path keeps its trailing backslash.
  EXPECT_EQ(ExpandDosPath("A:\\UTIL\\*.*", 'C', cwd).DirectoryText(), "A:\\UTIL\\");
  EXPECT_EQ(DirectoryText('A', {}), "A:\\");
  // The free DirectoryText ends in a backslash only for the root.
  EXPECT_EQ(DirectoryText('A', {"UTIL", "SUB"}), "A:\\UTIL\\SUB");
}

TEST(DosStamp, PackingAndClamping) {
  // Dates pack as (year-1980)<<9 | month<<5 | day. So 1980-01-01 is 0<<9|1<<5|1 = 0x0021, and
  // 2107-12-31 is 127<<9|12<<5|31 = 0xFF9F, the last date that fits. Times pack as hour<<11 |
  // minute<<5 | second/2, so 23:59:58 is 0xB800+0x760+29 = 0xBF7D.
  EXPECT_EQ(PackDosDate(1980, 1, 1), 0x0021);
  EXPECT_EQ(PackDosDate(2107, 12, 31), 0xFF9F);
  EXPECT_EQ(PackDosTime(23, 59, 58), 0xBF7D);
  EXPECT_EQ(PackDosTime(23, 59, 59), 0xBF7D);  // odd seconds round down
  const char* old_tz = std::getenv("TZ");
  std::string saved_tz = old_tz ? old_tz : "";
  // UTC makes each time_t below map to one fixed calendar date. TZ is restored and tzset called
  // again at the end, so later tests see the old zone.
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    time_t when;
    DosStamp stamp;
  } cases[] = {
      {0, {PackDosDate(1980, 1, 1), 0}},                                      // 1970
      {315532800, {PackDosDate(1980, 1, 1), 0}},                              // 1980-01-01
      {951782400, {PackDosDate(2000, 2, 29), 0}},                             // leap day
      {4107542399, {PackDosDate(2100, 2, 28), PackDosTime(23, 59, 58)}},      // 2100: no leap
      {4354819199, {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}},
      {4354819200, {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}},     // 2108: clamped
      {5000000000, {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}},
      {763734644, {PackDosDate(1994, 3, 15), PackDosTime(12, 30, 44)}},
      {763734645, {PackDosDate(1994, 3, 15), PackDosTime(12, 30, 44)}},       // odd second
      // Beyond what the C library can show: clamped by sign.
      {std::numeric_limits<time_t>::max(), {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}},
      {std::numeric_limits<time_t>::min(), {PackDosDate(1980, 1, 1), 0}},
  };
  // Times before 1980 clamp to 1980-01-01 00:00:00, and times after 2107 clamp to 2107-12-31
  // 23:59:58. An odd second such as 59 packs like the even one below it.
  for (const Case& c : cases) EXPECT_EQ(HostTimeToDosStamp(c.when), c.stamp) << c.when;
  if (old_tz) setenv("TZ", saved_tz.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(DosStamp, HostTimesAcrossClockChangesMatchTheLocalTime) {
  const char* old_tz = std::getenv("TZ");
  std::string saved_tz = old_tz ? old_tz : "";
  // Clock changes at whole hours and at half past (Newfoundland), given as
  // rules so that no zone files are needed.
  for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0,M11.1.0"}) {
    // Each zone is a POSIX TZ rule string, so no zone files are read.
    setenv("TZ", zone, 1);
    tzset();
    // Around the spring and autumn changes of 2021 and a quiet day, in steps
    // that cross every minute.
    for (time_t start : {time_t{1615699800}, time_t{1616893200}, time_t{1635642000}, time_t{1636261200},
                         time_t{1625097600}}) {
      // Steps of 7 seconds over eight hours around each start reach every minute, including the
      // skipped and repeated local hours. The expected stamp is what localtime_r gives, so
      // HostTimeToDosStamp must agree with the C library on local time.
      for (time_t when = start - 4 * 3600; when < start + 4 * 3600; when += 7) {
        struct tm local {};
        ASSERT_NE(localtime_r(&when, &local), nullptr);
        const DosStamp expected{
            PackDosDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            PackDosTime(local.tm_hour, local.tm_min, local.tm_sec)};
        ASSERT_EQ(HostTimeToDosStamp(when), expected) << zone << " " << when;
      }
    }
  }
  if (old_tz) setenv("TZ", saved_tz.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(MountLabel, MountinfoAndUdevNames) {
  std::string mountinfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 8:17 / /media/my\\040stick rw - vfat /dev/sdb1 rw\n"
      "41 40 8:33 / /media/my\\040stick rw - vfat /dev/sdc1 rw\n";
  unsigned major = 0, minor = 0;
  // The mount point is compared after decoding the \040 escape in mountinfo, so "/media/my stick"
  // matches.
  ASSERT_TRUE(FindMountDevice(mountinfo, "/media/my stick", major, minor));
  EXPECT_EQ(major, 8u);
  EXPECT_EQ(minor, 33u);  // the later mount hides the earlier one
  // A path that is not itself a mount point gives false.
  EXPECT_FALSE(FindMountDevice(mountinfo, "/media", major, minor));
  // Udev names use \xHH escapes, while mount paths use three-digit octal ones.
  EXPECT_EQ(DecodeUdevName("MY\\x20DISK\\x2f1"), "MY DISK/1");
  EXPECT_EQ(DecodeMountPath("a\\134b"), "a\\b");
}

}  // namespace
}  // namespace vorn::dos
