// SPDX-License-Identifier: MIT
#include "ui/ResourceIcon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace {

// Lives as a child of the application, so that no icon outlives it.
class IconStore : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

}  // namespace

const QIcon& ResourceIcon(std::initializer_list<std::pair<QString, QSize>> files)
{
    static QPointer<IconStore> store;
    if (!store) store = new IconStore(QCoreApplication::instance());
    const QString key = files.size() > 0 ? files.begin()->first : QString();
    auto at = store->icons.find(key);
    if (at == store->icons.end()) {
        QIcon icon;
        for (const auto& file : files) icon.addFile(file.first, file.second);
        at = store->icons.insert(key, icon);
    }
    return *at;
}
