#pragma once
// The world map's chapter pages, built from the authored pages (content/chapters.json) and the
// levels the catalog has for each chapter. Paths below a page's root:
//   Background                 the chapter's own ground
//   Trail/Paw<k>               the paw prints between the level buttons
//   <chapter>-<level>          a level button, e.g. "2-3": Plate (its number), Lock, Stars/Star1..3
//   NextChapterButton          where the page has one (with its Picture)
//   PreviousChapterButton      where the page has one
#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate ChapterPageTemplate(int chapter);

}  // namespace game
