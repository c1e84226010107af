/*
 * Recurses through childItems(), the visual tree, and tests an item before its children, so an
 * outer match hides one nested inside it.
 */
#include "ItemSearch.h"

namespace vesk::preview
{

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace vesk::preview
