#pragma once
// Puts every list model of ours that a window shows under QAbstractItemModelTester, which checks each
// of the model's change signals against what it holds and fails the running test on a wrong one.

#include <QQuickWindow>

namespace vesk::test
{

// Finds the models now, and again before each frame, so that models made later are tested too.
void testModelsOf(QQuickWindow *window);

} // namespace vesk::test
