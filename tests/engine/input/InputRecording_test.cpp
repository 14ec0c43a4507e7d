// Recordings: every event reads back exactly as written, the file's lines are checked, a file
// cut short by a crash reads as far as it goes, and what the recorder writes the reader reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/InputEventText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

namespace engine {
namespace {

// Checks the text form of input events and the recording file built from it, in both directions.
// Single events go through FormatInputEvent and ParseInputEvent; whole files go through
// InputRecording::Parse as text, or are written by InputRecorder and read by InputRecording::Load.
// One well-formed sample text serves as the base for the parsing tests, which read it whole,
// damage it in one place or cut it short. Events are compared here by their formatted line, which
// covers just the fields that the format writes for that kind.
bool SameEvent(const InputEvent& a, const InputEvent& b) { return FormatInputEvent(a) == FormatInputEvent(b); }

TEST(InputEventText, EveryKindReadsBackBitForBit) {
  const InputEvent events[] = {
      InputEvent::Key(KeyCode::Escape, true),
      InputEvent::Key(KeyCode::F3, false),
      InputEvent::MouseButton(1, true),
      InputEvent::MouseMotion({640.25f, 0.1f}, {-3.0e-7f, 1e6f}),
      InputEvent::Finger(7, TouchPhase::Began, {12.5f, 700}),
      InputEvent::Finger(7, TouchPhase::Cancelled, {0, 0}),
      InputEvent::Axis(GamepadAxis::RightX, -0.333333343f),
      InputEvent::Button(GamepadButton::A, true),
      InputEvent::GyroRate({0.1f, -0.2f, 3.14159274f}),
      InputEvent::Acceleration({0, -1, 0.0001f}),
      InputEvent::FocusLost(),
  };
  for (const InputEvent& e : events) {
    const std::string line = FormatInputEvent(e);
    const auto back = ParseInputEvent(line);
    ASSERT_TRUE(back) << line;
    // Equal text alone would also pass if the formatter dropped digits both times, so the mouse
    // and gyroscope values are compared directly as well.
    EXPECT_EQ(FormatInputEvent(*back), line);
    if (e.type == InputEvent::Type::MouseMotion) {
      EXPECT_EQ(back->position, e.position) << line;
      EXPECT_EQ(back->delta, e.delta) << line;
    }
    if (e.type == InputEvent::Type::GyroRate) {
      EXPECT_EQ(back->vector, e.vector) << line;
    }
  }
}

TEST(InputEventText, DamagedLinesAreNoEvents) {
  // The lines fail in different ways: a missing word, an unknown name, a button number out of
  // range, too few or too many values, a value that is not a finite number, or something after a
  // complete event.
  for (const char* line : {"", "key Escape", "key Nokey down", "key A sideways", "mouse-button 5 down",
                           "mouse-motion 1 2 3", "mouse-motion 1 2 3 4 5", "mouse-motion 1 2 nan 4",
                           "mouse-motion 1 2 inf 4", "touch 1 hovering 3 4", "touch x began 3 4",
                           "pad-axis left-z 0.5", "pad-button a maybe", "gyro 1 2", "accel 1 2 three",
                           "focus-lost now", "jump"}) {
    EXPECT_FALSE(ParseInputEvent(line)) << '"' << line << '"';
  }
}

TEST(InputRecording, WordsWithSpacesPercentAndNonAsciiSurviveEscaping) {
  for (const std::string word : {"plain", "two words", "100%", "caf\xc3\xa9", "tab\there", ""}) {
    const std::string escaped = EscapeRecordingWord(word);
    // Spaces separate the words of a recording line, so a space left in an escaped word would
    // split it in two when read.
    EXPECT_EQ(escaped.find(' '), std::string::npos) << escaped;
    EXPECT_EQ(UnescapeRecordingWord(escaped), word) << escaped;
  }
  // A percent sign must be followed by two hex digits: the first case has one digit, the second
  // has letters outside the range.
  EXPECT_FALSE(UnescapeRecordingWord("%4"));
  EXPECT_FALSE(UnescapeRecordingWord("%zz"));
}

// Start values come first, then the frames. Events, a new screen size and a hash line belong to
// the frame line above them, and the end line repeats the number of the last frame. The tests
// below look up pieces of this text by their exact wording, so a change here must be carried over
// to them.
constexpr const char* kRecording =
    "faunaria-recording 1\n"
    "seed 42\n"
    "start scene Splash\n"
    "clock 1.5\n"
    "screen 1280 720\n"
    "devices 0 0 0\n"
    "setting Levels text AQAAAA==\n"
    "setting GameStartCounter int 3\n"
    "setting RateMessageEnable absent\n"
    "# a comment\n"
    "frame 1 1.52\n"
    "key Escape down\n"
    "hash 1 scene=00000000000000ff objects=0000000000000001\n"
    "frame 2 1.55\n"
    "screen 800 600\n"
    "key Escape up\n"
    "hash 2 scene=00000000000000ff objects=0000000000000002\n"
    "end 2\n";

TEST(InputRecording, AWholeRecordingReads) {
  std::string error;
  const auto r = InputRecording::Parse(kRecording, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->seed, 42u);
  EXPECT_EQ(r->StartOption("scene"), "Splash");
  // The second argument is what comes back for an option that the file does not hold.
  EXPECT_EQ(r->StartOption("mode", "normal"), "normal");
  EXPECT_EQ(r->startClock, 1.5);
  EXPECT_EQ(r->screen, (ScreenSize{1280, 720}));
  ASSERT_EQ(r->settings.size(), 3u);
  EXPECT_EQ(std::get<int32_t>(*r->settings[1].second), 3);
  // A setting recorded as absent keeps its entry and its place in the list, but holds no value.
  // That tells it apart from a setting that was never recorded.
  EXPECT_FALSE(r->settings[2].second);
  ASSERT_EQ(r->frames.size(), 2u);
  // A screen line inside a frame belongs to that frame and leaves the starting size above at 1280
  // x 720.
  EXPECT_EQ(r->frames[1].screen, (ScreenSize{800, 600}));
  ASSERT_EQ(r->frames[0].events.size(), 1u);
  EXPECT_TRUE(r->frames[0].events[0].down);
  ASSERT_EQ(r->frames[1].digest.size(), 2u);
  EXPECT_EQ(r->frames[1].digest[1], (std::pair<std::string, uint64_t>{"objects", 2}));
  EXPECT_TRUE(r->complete);
}

TEST(InputRecording, DamagedFilesSayWhatAndWhere) {
  const std::string good = kRecording;
  // Works on a copy and changes the first match only. The text searched for must occur in the
  // sample: otherwise find returns npos and std::string::replace throws.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    const char* says;
  };
  // Each entry pairs a text with a fragment that the error has to contain. Apart from the empty
  // text, each differs from the good recording in one place, so the error can be traced to that
  // change.
  const Case cases[] = {
      {"", "empty"},
      {replace("faunaria-recording 1", "some other file"), "line 1: not a Faunaria recording"},
      {replace("faunaria-recording 1", "faunaria-recording 9"), "format 9"},
      {replace("seed 42\n", ""), "no seed"},
      {replace("seed 42", "seed -4"), "bad seed"},
      {replace("frame 2 1.55", "frame 1 1.55"), "frame 1 after frame 1"},
      {replace("frame 1 1.52\n", ""), "before the first frame"},
      {replace("hash 2", "hash 1"), "outside that frame"},
      {replace("key Escape up", "key Escape sideways"), "not understood"},
      {replace("end 2", "end 5"), "bad end line"},
      {good + "frame 3 1.6\n", "more after the end line"},
      {replace("int 3", "int three"), "bad setting"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(c.text, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\", got \"" << error << '"';
  }
}

TEST(InputRecording, AFileCutShortReadsAsFarAsItGoes) {
  // Cut in the middle of frame 2's hash line, as a killed run leaves it.
  const std::string text = kRecording;
  // The added 10 covers "objects=" and two digits, so the text ends in "objects=00". Those digits
  // would still read as a number, and the line has to be recognised as unfinished by other means.
  const std::string cut = text.substr(0, text.find("objects=0000000000000002") + 10);
  std::string error;
  const auto r = InputRecording::Parse(cut, error);
  ASSERT_TRUE(r) << error;
  EXPECT_FALSE(r->complete);
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_TRUE(r->frames[1].digest.empty()) << "the half-written hash must not be compared";
  // The key event stands on a complete line before the cut, so it is kept although the hash after
  // it is dropped.
  ASSERT_EQ(r->frames[1].events.size(), 1u);
}

TEST(InputRecorder, WhatItWritesReadsBack) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("faunaria-recorder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".rec");
  {
    // The inner block ends the recorder's life before the file is loaded and removed below.
    std::string error;
    auto recorder = InputRecorder::Create(path.string(), 7, error);
    ASSERT_TRUE(recorder) << error;
    // Calls follow the layout of the file: start options, the start state, settings, then frames
    // with their events and digest. The space in the value also takes it through the escaping.
    recorder->StartOption("scene", "Main Menu");
    recorder->StartOption("flag", "");
    recorder->Start(2.25, {640, 360}, {true, false, 1});
    recorder->Setting("Name", SettingValue(std::string("two words")));
    recorder->BeginFrame(1, 2.27, {640, 360}, {true, false, 1});
    recorder->Event(InputEvent::Finger(3, TouchPhase::Began, {10, 20}));
    recorder->Digest(1, {{"scene", 5}});
    // Frame 1 repeated the size and devices given to Start; this one changes both, so a new size
    // and a new device state must be read back here.
    recorder->BeginFrame(2, 2.30, {320, 180}, {true, false, 0});
    recorder->Digest(2, {{"scene", 6}});
    recorder->Finish();
    // Asked after Finish, so the answer covers the closing writes too.
    EXPECT_TRUE(recorder->ok());
  }
  std::string error;
  const auto r = InputRecording::Load(path.string(), error);
  // Removed before the assertion, because a failed ASSERT leaves the test at once and the file
  // would stay behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->seed, 7u);
  EXPECT_EQ(r->StartOption("scene"), "Main Menu");
  // An option recorded with an empty value is present, so the fallback must not be used.
  EXPECT_EQ(r->StartOption("flag", "unset"), "");
  EXPECT_EQ(r->startClock, 2.25);
  EXPECT_TRUE(r->devices.gyroscope);
  ASSERT_EQ(r->settings.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*r->settings[0].second), "two words");
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_FALSE(r->frames[0].screen) << "the size did not change at frame 1";
  EXPECT_EQ(r->frames[1].screen, (ScreenSize{320, 180}));
  ASSERT_TRUE(r->frames[1].devices);
  EXPECT_EQ(r->frames[1].devices->gamepads, 0);
  ASSERT_EQ(r->frames[0].events.size(), 1u);
  EXPECT_TRUE(SameEvent(r->frames[0].events[0], InputEvent::Finger(3, TouchPhase::Began, {10, 20})));
  EXPECT_TRUE(r->complete);
}

TEST(InputRecorder, AnUnwritableFileIsSaidAtOnce) {
  std::string error;
  // The folder does not exist, so opening fails, and Create itself reports it with the path
  // instead of leaving it to a later write.
  EXPECT_FALSE(InputRecorder::Create("/nonexistent-folder/run.rec", 1, error));
  EXPECT_NE(error.find("/nonexistent-folder/run.rec"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
