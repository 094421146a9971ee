/// The link to the weather data centre: it carries a request over the configured transport (the data centre's web
/// service over HTTP, or request and reply files for the e-mail path), reports the state of the pending request as a
/// request document, and stores the delivered files in the folder it is given. No call waits on the network: the
/// link fetches in the background, and a peek returns the state fetched so far.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace kestrova {

class Clock;

/// The events that the link raises, by number.
enum class DataCentreEvent : int {
    kRequestFileName = 1,   ///< (QString*) the proposed path of a request file, to be replaced by where to save it
    kNotice = 2,            ///< () acknowledged and ignored
    kSendFolder = 3,        ///< (QString*) set to the folder of files to send
    kReceivedFolder = 4,    ///< (QString*) set to the folder of files received
    kRequestFileSaved = 5,  ///< (QString path, QString) the request file was saved there
};

/// One argument of an event: a string the handler may replace, a string, or a number.
using DataCentreEventArgument = std::variant<QString*, QString, int>;
/// Returns 0, or a failure code that the link passes on.
using DataCentreEventHandler = std::function<int(int event, std::span<DataCentreEventArgument> arguments)>;

/// Every operation returns 0 (or another non-negative note) on success and a negative code on failure, with the
/// reason in ErrorDescription until the next call.
class DataCentreLink {
public:
    virtual ~DataCentreLink() = default;

    /// The handler may be called inside every later call, and from the link's own background work on the main thread.
    virtual void SetEventHandler(DataCentreEventHandler handler) = 0;
    /// `data_folder` holds the link's own files: its configuration and the requests it follows.
    virtual int Initialize(const QString& system_id, const QString& data_folder, const QString& software_name,
                           const QString& software_version) = 0;
    /// The configuration document (root Saved_Configuration).
    virtual int SetConfiguration(const std::string& text) = 0;
    /// One character, then the configuration document.
    virtual int GetConfiguration(std::string& text) = 0;
    /// A request document; on success the request is under way.
    virtual int SendRequest(const std::string& text) = 0;
    /// 1: nothing new. Otherwise one character, then the current state document of the pending request.
    virtual int PeekResponse(std::string& text) = 0;
    /// In: the peeked text or a request document. Out: one character, then the final response document. With a
    /// folder the delivered files are stored there; without one nothing is stored and the request is dropped.
    virtual int GetResponse(std::string& text, const std::optional<QString>& folder) = 0;
    /// A reply file of the e-mail path; its state is then what PeekResponse reports.
    virtual int ContinueWithFile(const QString& path) = 0;
    /// Takes up a request that stopped, e.g. after the data centre could not be reached.
    virtual int Continue() = 0;
    /// The reason of the last failure; empty when the link gave none.
    virtual QString ErrorDescription() const = 0;
};

/// The link of the program: its transport follows the configuration's protocol.
std::unique_ptr<DataCentreLink> MakeDataCentreLink(const Clock& clock);

}  // namespace kestrova
