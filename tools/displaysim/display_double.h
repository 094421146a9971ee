/// The far end of the bridge display's control line: takes command frames, answers as a display would, and can be
/// told to answer badly.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrova {

struct DisplayBehaviour {
    QByteArray model = "JH19T14MMD-GE";
    int blocks = 3;             ///< Of the profile; 0 is none.
    int bad_checks = 0;         ///< The first so many block replies carry a wrong data check.
    bool short_blocks = false;  ///< Block replies are cut short.
    bool echo = false;          ///< The line gives every query (a frame without data) back before the reply.
    bool silent = false;        ///< Nothing is answered.
};

/// Frames in, replies out; no line of its own.
class DisplayDouble {
public:
    explicit DisplayDouble(DisplayBehaviour behaviour) : behaviour_(std::move(behaviour)) {}
    /// Takes bytes from the line and gives what goes back.
    QByteArray Take(const QByteArray& bytes);
    /// "BZZ FF ok" for each whole frame, with "bad check" for a frame whose checks do not add up.
    const QStringList& Log() const { return log_; }
    /// The text of block `number` of the profile.
    static QByteArray BlockText(int number);

private:
    QByteArray Answer(const QByteArray& command, const QByteArray& data);
    QByteArray Reply(const char* command, const QByteArray& data) const;

    DisplayBehaviour behaviour_;
    QByteArray pending_;
    QStringList log_;
    int block_replies_ = 0;
};

}  // namespace kestrova
