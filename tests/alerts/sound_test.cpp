/*
 * Checks how alerts become sound: when the announcer calls for an alarm or a warning, how the
 * tones are built, how loud they play and which clip is taken. The announcer tests run in
 * simulated seconds, one Tick in each, and note the second of every announcement. The volume tests
 * give HostControl launchers that start nothing and decide by their answer what the mixer seems
 * able to do. The wave tests build files byte by byte from small helpers.
 */
#include <QTemporaryDir>
#include <QtEndian>
#include <span>

#include "alert_fixture.h"
#include "alerts/sound/alert_announcer.h"
#include "alerts/sound/alert_sounder.h"
#include "alerts/sound/alert_tones.h"
#include "alerts/sound/sound_clip.h"
#include "alerts/sound/volume_manager.h"
#include "platform/files.h"
#include "platform/host_control.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;

class AlertAnnouncerTest : public AlertTest {
protected:
    AlertAnnouncerTest() {
        QObject::connect(&announcer, &AlertAnnouncer::Announce, [this](AlertSound sound) {
            heard.push_back((sound == AlertSound::kAlarm ? "alarm " : "warning ") + std::to_string(second));
        });
    }
    void Listen(int seconds) {
        // The end is reckoned from the running count, so consecutive calls carry on: Listen(12)
        // covers seconds 0 to 11 and a following Listen(33) covers 12 to 44. The announcer ticks
        // before the second passes, so what was raised before the call can be heard in its first
        // second.
        for (const int end = second + seconds; second < end; ++second) {
            announcer.Tick();
            Pass(1);
        }
    }

    AlertAnnouncer announcer{*alerts, clock};
    std::vector<std::string> heard;
    int second = 0;
};

TEST_F(AlertAnnouncerTest, AnAlarmRepeatsUntilAnsweredAndHoldsBackWarnings) {
    alerts->RaiseAlert(kOffTrack);
    alerts->RaiseAlert(kLostBam);
    Listen(12);
    // Silencing at second 12 lets the waiting warning through at once; the alarm, still
    // unanswered, returns at 43, 31 seconds later.
    alerts->SilenceAlerts();
    Listen(33);
    EXPECT_THAT(heard, ElementsAre("alarm 0", "alarm 9", "warning 12", "alarm 43"));
}

TEST_F(AlertAnnouncerTest, AWarningRepeatsSeldomAndEachRepeatIsAnEscalation) {
    alerts->RaiseAlert(kLostBam);
    Listen(300);
    EXPECT_THAT(Changes(), ElementsAre("10557 W V 1 0", "10557 W V 2 1"));
    // The first warning sounds at 0 and 289. A new one does not wait for that rhythm: raised at
    // 300, it is heard at 300, 11 seconds after the last.
    alerts->RaiseAlert(kAnchorWarning);
    Listen(5);
    EXPECT_THAT(heard, ElementsAre("warning 0", "warning 289", "warning 300"));
}

TEST_F(AlertAnnouncerTest, AtSwitchOffTheSoundStopsThoughTheAlarmIsStillUnanswered) {
    int quiet = 0;
    QObject::connect(&announcer, &AlertAnnouncer::Quiet, [&quiet] { ++quiet; });
    alerts->RaiseAlert(kOffTrack);
    Listen(2);
    announcer.FallSilent();
    // These seconds run from 2 to 21 and so take in second 9, when an unanswered alarm would
    // otherwise repeat.
    Listen(20);
    EXPECT_THAT(heard, ElementsAre("alarm 0"));
    EXPECT_EQ(quiet, 1);
}

// Counts bursts of sound. A loud sample opens a new signal only after more than a tenth of a
// second without one, so the quiet samples where a wave crosses zero do not split a signal.
int CountSignals(Tone tone) {
    const QByteArray bytes = SynthesiseTone(tone);
    int count = 0;
    // Starts as if a full second of quiet had gone before, so a signal that begins at the first
    // sample is counted.
    int quiet_samples = kToneSampleRate;
    for (const std::int16_t sample : std::span(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2)) {
        const bool loud = std::abs(sample) > 10000;
        if (loud && quiet_samples > kToneSampleRate / 10) ++count;
        quiet_samples = loud ? 0 : quiet_samples + 1;
    }
    return count;
}

TEST(AlertTones, AnAlarmHasThreeSignalsAndAWarningTwo) {
    EXPECT_EQ(CountSignals(Tone::kAlarm), 3);
    EXPECT_EQ(CountSignals(Tone::kWarning), 2);
}

TEST(VolumeManager, SetsOnlyOurStreamUnlessTheHostAllowsTheMixer) {
    QStringList command;
    const auto launcher = [&](const QStringList& launched) { return !(command = launched).isEmpty(); };

    HostControl locked({}, launcher);
    EXPECT_GT(VolumeManager(locked, 0).StreamVolume(), 0);
    VolumeManager own(locked, 65535);
    own.SetMasterVolume(65536);
    EXPECT_EQ(own.StreamVolume(), 1);
    EXPECT_TRUE(command.isEmpty());

    HostControl open({.system_mixer = true}, launcher);
    VolumeManager mixer(open, 50000);
    EXPECT_EQ(command, QStringList({"amixer", "sget", "Master"})) << "the mixer is asked for its control at once";
    mixer.SetMasterVolume(10000);
    // With the mixer in use the stream stays at a fixed half and the mixer carries the setting:
    // 10000 on a scale of about 65535 is 15.3 percent, sent as 15%.
    EXPECT_EQ(mixer.StreamVolume(), 0.5);
    EXPECT_TRUE(command.join(' ').contains("15%"));
}

// A mixer that has no such control would take the volume and change nothing: the alarm would keep its loudness.
TEST(VolumeManager, AMixerWithoutTheControlLeavesTheVolumeToOurStream) {
    QStringList commands;
    const auto launcher = [&](const QStringList& launched) {
        commands << launched.join(' ');
        // Only the question for a control fails; a set command would succeed, so its absence from
        // the list below shows that none was tried.
        return launched[1] != "sget";
    };
    HostControl open({.system_mixer = true}, launcher);
    VolumeManager master(open, 50000);
    EXPECT_EQ(master.ControlAvailable(), false);
    EXPECT_DOUBLE_EQ(master.StreamVolume(), 50000.0 / VolumeManager::kMaximum);
    master.SetMasterVolume(10000);
    EXPECT_DOUBLE_EQ(master.StreamVolume(), 10000.0 / VolumeManager::kMaximum);
    SetWaveOutputToMiddle(open);
    // Master is asked for once, at construction; the later SetMasterVolume launches nothing more.
    EXPECT_EQ(commands, QStringList({"amixer sget Master", "amixer sget PCM"}));
}

TEST(VolumeManager, AMixerThatRefusesTheVolumeIsLoggedWithTheValue) {
    // The mixer has both controls, but cannot be made to set them.
    const auto launcher = [](const QStringList& launched) { return launched[1] == "sget"; };
    HostControl open({.system_mixer = true}, launcher);
    // Opened before the manager is built, so that the check for lines about a mixer that could not
    // be opened covers construction too.
    const LogCapture log;
    VolumeManager master(open, 50000);
    master.SetMasterVolume(10000);
    VolumeWaveManager(open).SetWaveOutputVolume(50);
    const QStringList refusals = {".MasterOutputVolume: FAILURE: Could not set volume(10000) mmResult=-1",
                                  ".WaveOutputVolume: FAILURE: Could not set volume(50) mmResult=-1"};
    EXPECT_THAT(log.Lines(), testing::IsSupersetOf(refusals));
    EXPECT_THAT(log.Lines(),
                testing::Not(testing::Contains(QString(".MasterOutputVolume: FAILURE: Could not open Mixer."))));
    EXPECT_DOUBLE_EQ(master.StreamVolume(), 10000.0 / VolumeManager::kMaximum) << "our own stream takes over";
}

TEST(VolumeWaveManager, TheWaveOutputGoesToTheMiddleOfItsRangeOnlyWhereTheHostAllowsTheMixer) {
    QStringList command;
    const auto launcher = [&](const QStringList& launched) { return !(command = launched).isEmpty(); };

    HostControl locked({}, launcher);
    EXPECT_EQ(VolumeWaveManager(locked).GetMaximum(), -1);
    SetWaveOutputToMiddle(locked);
    EXPECT_TRUE(command.isEmpty());

    HostControl open({.system_mixer = true}, launcher);
    SetWaveOutputToMiddle(open);
    EXPECT_EQ(command, QStringList({"amixer", "sset", "PCM", "50%"}));
    // Emptied because the accepted command is still in it and would hide whether the next call
    // launched one.
    command.clear();
    VolumeWaveManager(open).SetWaveOutputVolume(101);
    EXPECT_TRUE(command.isEmpty()) << "one above the range is ignored";
}

TEST_F(AlertTest, WithoutASoundSystemAStandingNoticeSaysThatTheAlertsCannotBeHeard) {
    // No sound server, whatever this computer has: the sound system finds no output.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kestrova-alert-sound");
    AlertAnnouncer announcer{*alerts, clock};
    HostControl host;
    // The sounder looks for an output as it is built, so PULSE_SERVER has to be set before this
    // line.
    AlertSounder sounder{announcer, settings, host, ProgramFolder(QDir::tempPath())};
    QStringList shown;
    QObject::connect(&sounder, &AlertSounder::SoundFaultChanged, [&](const QString& fault) { shown << fault; });

    const QString silent = "No alert sound: no sound output";
    EXPECT_EQ(sounder.SoundFault(), silent);
    alerts->RaiseAlert(kOffTrack);
    announcer.Tick();
    EXPECT_EQ(sounder.SoundFault(), silent) << "trying to sound the alarm changes nothing";

    // The computer's loudspeaker is not what sounds the alarm: nothing to tell.
    settings.alarm_sound_pc = false;
    sounder.CheckSoundFault();
    settings.alarm_sound_pc = true;
    sounder.CheckSoundFault();
    // The repeated check finds the same fault and sends no signal, so shown holds just two
    // entries; the fault found at construction came before the connection.
    sounder.CheckSoundFault();
    EXPECT_THAT(shown, ElementsAre("", silent));
}

// Writes the lowest byte first: 1000 in four bytes is E8 03 00 00. Higher bytes that do not fit
// are cut off, and bytes must not exceed 4, as a wider shift of a 32-bit value is undefined.
QByteArray LittleEndian(std::uint32_t value, int bytes) {
    QByteArray out(bytes, 0);
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>(value >> (8 * i));
    return out;
}

// An odd body is followed by a zero byte that keeps the next chunk on an even offset, but the size
// leaves it out: "abcde" is written with size 5 and takes 14 bytes in all.
QByteArray Chunk(const char* name, const QByteArray& body) {
    QByteArray chunk = QByteArray(name, 4) + LittleEndian(body.size(), 4) + body;
    return body.size() % 2 ? chunk + '\0' : chunk;
}

QByteArray FormatChunk(int encoding, int channels, int rate, int bits, const QByteArray& extension = {}) {
    // Bytes for one sample of all channels: 16-bit mono gives 2, so 22050 Hz needs 44100 bytes a
    // second.
    const int frame = channels * bits / 8;
    return Chunk("fmt ", LittleEndian(encoding, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
                             LittleEndian(rate * frame, 4) + LittleEndian(frame, 2) + LittleEndian(bits, 2) +
                             extension);
}

QByteArray Wave(const QByteArray& chunks) {
    const QByteArray body = "WAVE" + chunks;
    return "RIFF" + LittleEndian(body.size(), 4) + body;
}

TEST(WaveClips, UncompressedFilesArePlayedAsTheyAreAndOthersRefused) {
    const QByteArray samples("\x01\x02\x03\x04\x05\x06", 6);
    // The extensible layout: its size, valid bits, channel mask, and a sub-format whose first word is the encoding.
    const QByteArray extensible =
        LittleEndian(22, 2) + LittleEndian(16, 2) + LittleEndian(4, 4) + LittleEndian(1, 2) + QByteArray(14, 'x');
    struct Case {
        const char* what;
        QByteArray file;
        std::optional<SoundClip> expected;
    };
    // Clips keep whole frames only: five bytes of 8-bit stereo leave "abcd", and three bytes of
    // 16-bit mono leave "ab". The cut-short data is added outside Wave, so the file's outer size
    // does not cover it, and its own size claims 1000 bytes where 3 exist.
    const Case cases[] = {
        {"16-bit mono, a list chunk first",
         Wave(Chunk("LIST", "INFOabc") + FormatChunk(1, 1, 22050, 16) + Chunk("data", samples)),
         SoundClip{22050, 1, SampleKind::kSigned16, samples}},
        {"8-bit stereo, odd length padded",
         Wave(FormatChunk(1, 2, 8000, 8) + Chunk("data", "abcde") + Chunk("LIST", "x")),
         SoundClip{8000, 2, SampleKind::kUnsigned8, "abcd"}},
        {"32-bit float", Wave(FormatChunk(3, 1, 44100, 32) + Chunk("data", "12345678")),
         SoundClip{44100, 1, SampleKind::kFloat32, "12345678"}},
        {"extensible PCM", Wave(FormatChunk(0xFFFE, 1, 48000, 16, extensible) + Chunk("data", samples)),
         SoundClip{48000, 1, SampleKind::kSigned16, samples}},
        {"data cut short: what is there", Wave(FormatChunk(1, 1, 8000, 16)) + "data" + LittleEndian(1000, 4) + "abc",
         SoundClip{8000, 1, SampleKind::kSigned16, "ab"}},
        {"ADPCM", Wave(FormatChunk(2, 1, 8000, 4) + Chunk("data", samples)), std::nullopt},
        {"24-bit", Wave(FormatChunk(1, 1, 8000, 24) + Chunk("data", samples)), std::nullopt},
        {"no channels", Wave(FormatChunk(1, 0, 8000, 16) + Chunk("data", samples)), std::nullopt},
        {"data before its format", Wave(Chunk("data", samples) + FormatChunk(1, 1, 8000, 16)), std::nullopt},
        {"no samples", Wave(FormatChunk(1, 1, 8000, 16) + Chunk("data", "")), std::nullopt},
        {"no data", Wave(FormatChunk(1, 1, 8000, 16)), std::nullopt},
        {"not a WAVE file", "RIFF\x04\0\0\0AVI LIST", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadWaveClip(c.file), c.expected) << c.what;
}

TEST_F(AlertTest, TheAlarmAndTheWarningAreTheConsolesSoundFilesWhereItHasThem) {
    QTemporaryDir folder;
    const QByteArray samples("\x10\x00\xf0\xff", 4);
    ASSERT_TRUE(
        SaveFile(folder.filePath("NEW_ALARM.WAV"), Wave(FormatChunk(1, 1, 11025, 16) + Chunk("data", samples))));
    ASSERT_TRUE(SaveFile(folder.filePath("new_warning.wav"), "not a sound"));
    AlertAnnouncer announcer{*alerts, clock};
    HostControl host;
    const AlertSounder sounder{announcer, settings, host, ProgramFolder(folder.path())};

    EXPECT_EQ(sounder.ClipFor(Tone::kAlarm), (SoundClip{11025, 1, SampleKind::kSigned16, samples}));
    EXPECT_EQ(sounder.ClipFor(Tone::kWarning), ClipOfTone(Tone::kWarning)) << "a damaged file gives way to the tone";
    EXPECT_EQ(sounder.ClipFor(Tone::kBeep), ClipOfTone(Tone::kBeep));
    ASSERT_TRUE(QFile::remove(folder.filePath("NEW_ALARM.WAV")));
    // The removal shows at the next ClipFor, so the folder is consulted at the call and the clip
    // returned earlier is not reused.
    EXPECT_EQ(sounder.ClipFor(Tone::kAlarm), ClipOfTone(Tone::kAlarm));
}

}  // namespace
}  // namespace kestrova
