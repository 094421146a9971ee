/// What the data-centre link takes from the configuration document: the protocol, the web service and its proxy.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace kestrova {

struct LinkSettings {
    int protocol = 1;  ///< 1 Internet, 5 E-Mail.
    QString http_host;
    int timeout_seconds = 30;
    int check_interval_seconds = 20;  ///< Between two fetches of the state.
    int proxy_type = 0;               ///< 0 the system's, 1 none, 3 the one given.
    QString proxy_server;
    int proxy_port = 3128;
    int proxy_login = 2;  ///< 1 with the user and password below.
    QString proxy_user;
    QString proxy_password;  ///< Never logged or shown.
    QString send_path;
    QString receive_path;
};

/// Nothing when the text is no configuration document. Keys that it lacks keep their defaults.
std::optional<LinkSettings> ReadLinkSettings(const std::string& text);

/// The configuration the link starts from when it has none of its own.
std::string DefaultConfiguration();

}  // namespace kestrova
