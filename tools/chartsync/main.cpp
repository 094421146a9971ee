// A stand-in for the chart synchroniser: takes the console's registration, answers its records, and on request
// releases the console's charts for a while, offers an update, falls silent for a while or goes away in the middle. It
// prints every record it receives as "277 <15 bytes in hex>" and every one it sends as "sent <hex>".

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "platform/program_channel.h"

namespace kestrova {
namespace {

constexpr std::uint32_t kRecordId = 277;
constexpr int kRecordSize = 15;

class Synchroniser {
public:
    struct Options {
        int release_after = -1;  ///< Seconds after the registration; -1 never.
        int release_for = 5;
        int offer_after = -1;
        int silent_after = -1;  ///< Sends and answers nothing more,
        int silent_for = -1;    ///< for this long, and then comes back as if started afresh.
        int gone_after = -1;    ///< Ends, whatever it was doing.
        bool garbage = false;   ///< Every reply is too short to be a record.
    };

    explicit Synchroniser(Options options)
        : options_(options),
          endpoint_("Lodex Synchronizer", [this](const ChannelFrame& frame) { return Take(frame); }) {}

    bool Listen() { return endpoint_.Listen(); }

private:
    int Take(const ChannelFrame& frame) {
        std::printf("%u %s\n", frame.id, frame.bytes.toHex().constData());
        std::fflush(stdout);
        if (silent_) return 0;
        if (frame.id != kRecordId || frame.bytes.size() < kRecordSize) return 0;
        console_state_ = frame.bytes.mid(8, 7);
        const bool wants = frame.bytes[10] != 0;
        if (wants && !registered_) Registered();
        registered_ = wants;
        heartbeat_asked_ = frame.bytes[14] != 0;
        QTimer::singleShot(0, [this] { Reply(); });
        return 1;
    }

    void Registered() {
        const auto at = [](int seconds, auto action) {
            if (seconds >= 0) QTimer::singleShot(seconds * 1000, action);
        };
        at(options_.release_after, [this] {
            releasing_ = true;
            Reply();
            QTimer::singleShot(options_.release_for * 1000, [this] {
                releasing_ = false;
                Reply();
            });
        });
        at(options_.offer_after, [this] {
            offering_ = true;
            Reply();
            offering_ = false;
        });
        at(options_.silent_after, [this] {
            silent_ = true;
            if (options_.silent_for < 0) return;
            QTimer::singleShot(options_.silent_for * 1000, [this] {
                silent_ = false;
                releasing_ = false;
            });
        });
        at(options_.gone_after, [] { QCoreApplication::exit(0); });
    }

    /// Bytes 8 to 14 echo the console's state, so that it has nothing to answer.
    void Reply() {
        if (silent_) return;
        QByteArray record(kRecordSize, '\0');
        record[0] = registered_ ? 1 : 0;
        record[3] = releasing_ ? 1 : 0;
        record[6] = offering_ ? 1 : 0;
        record[7] = heartbeat_asked_ ? 1 : 0;
        record.replace(8, 7, console_state_.leftJustified(7, '\0'));
        if (options_.garbage) record.truncate(kRecordSize - 1);
        std::printf("sent %s\n", record.toHex().constData());
        std::fflush(stdout);
        endpoint_.SendToAll({kRecordId, record});
    }

    const Options options_;
    ChannelEndpoint endpoint_;
    QByteArray console_state_;
    bool registered_ = false;
    bool releasing_ = false;
    bool offering_ = false;
    bool heartbeat_asked_ = false;
    bool silent_ = false;
};

}  // namespace
}  // namespace kestrova

int main(int argc, char* argv[]) {
    using kestrova::Synchroniser;
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Stands in for the chart synchroniser of the console that runs as this user.");
    parser.addHelpOption();
    const auto seconds = [&](const char* name, const char* what) { return QCommandLineOption(name, what, "seconds"); };
    const QCommandLineOption release = seconds("release-after", "Ask for the charts this long after registration.");
    const QCommandLineOption release_for = seconds("release-for", "Hold them this long (5).");
    const QCommandLineOption offer = seconds("offer-after", "Offer an update this long after registration.");
    const QCommandLineOption silent = seconds("silent-after", "Send and answer nothing after this.");
    const QCommandLineOption silent_for = seconds("silent-for", "Then come back after this long, with no release.");
    const QCommandLineOption gone = seconds("gone-after", "End this long after registration.");
    const QCommandLineOption garbage("garbage", "Send records one byte short.");
    const QCommandLineOption run = seconds("run", "End after this long in any case (300).");
    parser.addOptions({release, release_for, offer, silent, silent_for, gone, garbage, run});
    parser.process(application);
    const auto value = [&](const QCommandLineOption& option, int fallback) {
        return parser.isSet(option) ? parser.value(option).toInt() : fallback;
    };

    Synchroniser synchroniser({.release_after = value(release, -1),
                               .release_for = value(release_for, 5),
                               .offer_after = value(offer, -1),
                               .silent_after = value(silent, -1),
                               .silent_for = value(silent_for, -1),
                               .gone_after = value(gone, -1),
                               .garbage = parser.isSet(garbage)});
    if (!synchroniser.Listen()) {
        std::fprintf(stderr, "Another chart synchroniser is running.\n");
        return 1;
    }
    QTimer::singleShot(value(run, 300) * 1000, [] { QCoreApplication::exit(0); });
    return application.exec();
}
