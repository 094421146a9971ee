// The list of picture senders; each sender adds its line here.
#include "radarsim/options.h"
#include "radarsim/picture.h"

namespace radarsim {

std::vector<std::unique_ptr<PictureSender>> MakePictureSenders(const SimOptions& /*options*/) {
    std::vector<std::unique_ptr<PictureSender>> senders;
    return senders;
}

}  // namespace radarsim
