#pragma once
// What the services' screen files share (service_views.cpp, video_panel.cpp, notification_banner.cpp):
// the service's badge and the builders of the screens that have files of their own, for the services'
// template registry.
#include "platform/ui/kit.h"

namespace plat {

// The service's name and mark on a dark plate above the panel's title banner ("<panel>/Service",
// with "Icon" and "Label"): the screen is drawn in the game's shapes, but says whose it is.
void ServiceBadge(ViewObject& panel, const kit::Wording& service, const Sprite& icon);

void RegisterVideoPanelTemplate();
void RegisterNotificationBannerTemplate();

}  // namespace plat
