/// The reply files of the e-mail path: a zip archive holding the data centre's state of one request ("reply.xml",
/// a request document) and, with the last reply, the delivered files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace kestrova {

inline constexpr char kReplyStateName[] = "reply.xml";

struct ReplyFile {
    std::string state;  ///< The state document, as 8-bit text (UTF-8).
    QString request_id;
    struct Delivered {
        QString name;  ///< A plain file name.
        QByteArray content;
    };
    std::vector<Delivered> files;
};

/// Nothing when the archive is damaged, holds no state document of a request, or is larger than a delivery could be.
std::optional<ReplyFile> ReadReplyFile(const QString& path);
/// The web service's list of delivered files, one name a line; nothing when a name is not a plain file name or the
/// list is longer than a delivery could be.
std::optional<QStringList> ReadFileList(const QByteArray& body);
/// The request id of a request or state document; empty when the text is not one.
QString RequestIdOf(std::string text);

}  // namespace kestrova
