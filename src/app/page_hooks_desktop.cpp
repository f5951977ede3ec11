#include "app/page_hooks.h"

namespace app {

void ExposeToPage(App*) {}

}  // namespace app
