#pragma once
// The two paragraphs of the first-run disclaimer, shown again in the settings screen's "About" dialog.

#include <QStringList>

namespace vesk::ui
{

QStringList disclaimerParagraphs();

} // namespace vesk::ui
