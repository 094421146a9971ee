/// The operator's stored data: routes, tracks, symbols and lines, and what is known of AIS stations.
#pragma once

#include "apps/helmdeck/console.h"
#include "userdata/ais_static_store.h"
#include "userdata/exchange/imported_files.h"
#include "userdata/extra_data_sets.h"
#include "userdata/user_data.h"

namespace kestrova {

/// The files are open by the time the areas below it are built, unless a fatal error has been shown.
class DataArea : public QObject {
public:
    explicit DataArea(Console& console);

    UserData user_data;
    AisStaticStore ais_store;
    ExtraDataSets extra_sets;
    ImportedFiles imported_files;
};

}  // namespace kestrova
