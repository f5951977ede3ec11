#pragma once
// The builders of the screens that have files of their own, for the services' template registry
// (service_views.cpp).
namespace plat {

void RegisterVideoPanelTemplate();
void RegisterNotificationBannerTemplate();

}  // namespace plat
