// The keys the FANUC screens, pages and panels read are in both shipped
// languages' files: a key missing from a file leaves an empty title, caption or
// message on the student's screen. The sections are looked up as they stand, so
// a key written below the wrong section counts as missing.
#include "common/IniFile.h"
#include "controllers/fanuc0i/core/GCodeTips.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A table of files, sections and keys drives the first test, which looks each key up in the en and
// cn files and gathers the empty ones. The second test builds the milling tip table from the mill
// file and checks its titles, and the third compares the two languages' files with each other. All
// of them turn a path pattern into a path through PathOf and read with GetValueNoMark, where an
// empty result counts as missing. The files lie under KT_DIST_DIR, so a change to a shipped text
// can fail these tests without any change to code.
struct Needed {
  const char *file; // "%s" takes the language's code
  const char *section;
  const char *keys; // separated by blanks
};

// The main file is checked through the kNeeded rows alone: the comparison of both languages
// further down takes only the other three patterns.
constexpr const char *kMain = KT_DIST_DIR "/common/lang/lang_%s_main.ini";
constexpr const char *kCnc = KT_DIST_DIR "/common/lang/lang_%s_cnc.ini";
constexpr const char *kLathe = KT_DIST_DIR "/bin/lang/fanuc0it_lan_%s.ini";
constexpr const char *kMill = KT_DIST_DIR "/bin/lang/fanuc0im_lan_%s.ini";

// Adjacent literals join without a separator, so each continued piece must end in a blank; without
// it "NEWOFILE " and "NOOFILE" would become the single key NEWOFILENOOFILE. Section names
// differing only by a leading C, such as CFanuc0iCRT and Fanuc0iCRT, have rows of their own.
const Needed kNeeded[] = {
    {kMain, "FILE",
     "ALLFILE FILEPROTECT INPUTOFILE MEASURETFORMAT NCFILE NCFILENOFD NEWOFILE "
     "NOOFILE OFILEEXIST ONUMERROR "
     "OPENOFILE PRGLIBFULL PRGMEMFULL SAVEPRGFAIL"},
    {kMain, "CFanuc0iGraphParam", "CENTER DEL END LENG LIMIT RADIUS RATE"},
    {kMain, "CTRLPANEL",
     "CLOSEDOOR DSPMODE ESTOP MACHINEREADY MODE SWITCHJOG SWITCHMODE SWITCHREF "
     "TOHOME TURNONSYS XREF ZREF"},
    {kMain, "TOOL", "NOSENO"},
    {kCnc, "CFanuc0iOffsetPage", "NOT POST"},
    {kCnc, "CFanuc0iPageSysParam", "PARAM"},
    {kCnc, "CFanuc0iWPShiftPage", "CURPOS OFSVALUE TSTVALUE"},
    {kCnc, "FILE", "EDITPROTECT REGISTEROFILE"},
    {kCnc, "Fanuc0iPageAlarm", "KEYALARM KEYMSG KEYHISTRY KEYOPRT KEYSELECT KEYRETURN KEYCLEAR"},
    {kCnc, "Fanuc0iPageGraph", "BTN0 BTN1 TITLE"},
    {kCnc, "Fanuc0iPagePos", "ACTUALFEED ITEMMCTM ITEMPROD ITEMRNTM LCD_ACT"},
    {kCnc, "Fanuc0iPagePrgEdit", "EDTOPT2 EDTOPT3 MAIN0"},
    {kCnc, "Fanuc0iWorkCoordPage", "DATA NUM"},
    {kLathe, "CFanuc0iCRT", "ABS ALL REL TITLE"},
    {kLathe, "Fanuc0iCRT",
     "TIP01 TIP02 TIP03 TIP04 TIP05 TIP06 TIP11 TIP21 TIP22 TIP23 TIP24 TIP25 "
     "TIP26 TIP31 TIP32 TIP33 TIP34 "
     "TIP35 TIP36 TIP41 TIP42"},
    {kLathe, "CFanuc0iPageDGNOSAxiAdj", "ITEMINPUT"},
    {kLathe, "CFanuc0iPageDGNOSAxiSet",
     "ITEMINPUT ITEMMODE ITEMSEARCH TITLEAXISSET"},
    {kLathe, "CFanuc0iPageDGNOSCommon", "FILENOEXIST TITLE"},
    {kLathe, "CFanuc0iPageDGNOSMainAxiSet", "TIPTITLE TITLEAXISSET"},
    {kLathe, "CFanuc0iPageDGNOSMenu",
     "ITEMDIGN ITEMOPRT ITEMPARAM ITEMSEL ITEMSYS TITLEPARAM TITLEPARAMHELP"},
    {kLathe, "Fanuc0iBlockPage", "CUR MODAL NXT"},
    {kLathe, "Fanuc0iCheckPage", "COODTABS COODTDIST COODTREL"},
    {kLathe, "Fanuc0iPagePos",
     "ACTUALFEED ITEMABS ITEMDIS ITEMMAC ITEMMCTM ITEMPROD ITEMREL ITEMRNTM"},
    {kLathe, "Fanuc0iPagePrgAuto",
     "AUTOPT1 AUTOPT2 CHKPOS0 CHKPOS1 OTHER0 OTHER1 OTHER2 OTHER3 OTHER4 "
     "TITLECHECK TITLEPRG"},
    {kLathe, "Fanuc0iPagePrgEdit",
     "EDTOPT1 EDTOPT2 EDTOPT3 EDTTOPTXT0 MAIN0 MAIN4 READ0 READ2 TITLEEXEC"},
    {kLathe, "PLC", "ALARM MONIT RUN SEARCH STATUS TITLE TITLEPMCSTATUS TRACE"},
    {kMill, "CFanuc0iBlockPage", "CURB NEXTB"},
    {kMill, "CFanuc0iMCheckPage", "ABSPOS DISTGO RELPOS"},
    {kMill, "CFanuc0iOffsetParaPage", "CRTTITLE"},
    {kMill, "FILE",
     "ALLFILE EDITPROTECT FILEPROTECT INPUTOFILE NCFILE NCFILENOFD NOOFILE "
     "NOPRGSPACE OFILEEXIST ONUMERROR "
     "OPENOFILE REGISTEROFILE SAVEOFILEERR"},
    {kMill, "Fanuc0iPageGraph", "BTN0 BTN1 TITLE"},
    {kMill, "PLC", "ALARM STATUS TITLE TRACE"},
};

// The pattern must contain "%s": with none, find gives npos and replace throws std::out_of_range.
// For "cn", kMill ends in fanuc0im_lan_cn.ini.
std::string PathOf(const char *pattern, const std::string &language) {
  std::string path = pattern;
  return path.replace(path.find("%s"), 2, language);
}

} // namespace

TEST(Fanuc0iLanguageKeys, EveryKeyTheScreensReadIsInBothLanguagesFiles) {
  for (const char *language : {"en", "cn"}) {
    std::map<std::string, CIniFile> files;
    for (const Needed &n : kNeeded) {
      const std::string path = PathOf(n.file, language);
      // Several rows share a file. try_emplace leaves an existing entry alone, so just the first
      // row naming a path sets it up and reads it.
      auto [at, added] = files.try_emplace(path);
      if (added) {
        at->second.SetPath(path);
        ASSERT_TRUE(at->second.ReadFile()) << path;
      }
      std::istringstream keys(n.keys);
      // Collecting the gaps first makes one failure list all the keys a section lacks, and EXPECT
      // lets the remaining rows still be checked.
      std::vector<std::string> missing;
      for (std::string key; keys >> key;)
        if (at->second.GetValueNoMark(n.section, key).empty())
          missing.push_back(key);
      EXPECT_TRUE(missing.empty()) << path << " [" << n.section << "] lacks "
                                   << ::testing::PrintToString(missing);
    }
  }
}

// Every code of the milling unit's tip table has its title in both languages, headed by its code.
TEST(Fanuc0iLanguageKeys, EveryMillingTipHasItsTitleInBothLanguages) {
  for (const char *language : {"en", "cn"}) {
    CIniFile file;
    file.SetPath(PathOf(kMill, language));
    ASSERT_TRUE(file.ReadFile()) << language;
    // The table gets its titles through this callback. Codes are padded to two digits, so 1 is
    // looked up as G01.
    const CGCodeTipTable table = CGCodeTipTable::Milling([&](int code) {
      char key[16];
      std::snprintf(key, sizeof key, "G%02d", code);
      return file.GetValueNoMark("MillGCodeTips", key);
    });
    // Without this floor an empty or short table would let the loop below pass with little or
    // nothing checked.
    ASSERT_GT(table.Filled(), 60);
    for (int i = 0; i < table.Filled(); ++i) {
      const int code = table.Entry(i).code;
      std::string title;
      table.GetTitle(title, code);
      char head[16];
      std::snprintf(head, sizeof head, "G%02d : ", code);
      // rfind from position 0 can match only at the start, so this tests a prefix. For code 1 the
      // head "G01 : " has six characters, and the next check wants at least a seventh, the title
      // proper.
      EXPECT_EQ(title.rfind(head, 0), 0u) << language << " " << code << " [" << title << "]";
      EXPECT_GT(title.size(), std::string(head).size()) << language << " " << code;
    }
  }
}

// The FANUC screen-text files of both languages carry the same texts: a key one language has and
// the other lacks gives that language's screen an empty text, or the other language's.
TEST(Fanuc0iLanguageKeys, BothLanguagesFilesHoldTheSameTexts) {
  for (const char *pattern : {kCnc, kLathe, kMill}) {
    CIniFile files[2];
    const char *languages[2] = {"en", "cn"};
    for (int l = 0; l < 2; ++l) {
      files[l].SetPath(PathOf(pattern, languages[l]));
      ASSERT_TRUE(files[l].ReadFile()) << PathOf(pattern, languages[l]);
    }
    // Each language takes a turn as the source, since one pass finds only the keys the other file
    // lacks.
    for (int l = 0; l < 2; ++l) {
      CIniFile &from = files[l], &to = files[1 - l];
      for (int k = 0; k < from.GetNumKeys(); ++k) {
        const std::string section = from.GetSectionName(k);
        for (int v = 0; v < from.GetNumValues(section); ++v) {
          const std::string key = from.GetKeyName(k, v);
          // A key left blank in the source file asks nothing of the other, so one blank in both
          // passes.
          if (from.GetValueNoMark(section, key).empty()) continue;
          EXPECT_FALSE(to.GetValueNoMark(section, key).empty())
              << PathOf(pattern, languages[1 - l]) << " [" << section << "] lacks " << key;
        }
      }
    }
  }
}
