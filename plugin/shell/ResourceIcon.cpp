// SPDX-License-Identifier: MIT
#include "shell/ResourceIcon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <vector>

namespace {

// Lives as a child of the application, so that no icon outlives it.
class IconStore : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

}  // namespace

const QIcon& SharedIcon(const QString& key, const std::function<QIcon()>& make)
{
    // The QPointer turns null when the application deletes the store among its children, so a
    // later call builds a new store instead of using a dangling one.
    static QPointer<IconStore> store;
    if (!store) store = new IconStore(QCoreApplication::instance());
    auto at = store->icons.find(key);
    if (at == store->icons.end()) at = store->icons.insert(key, make());
    return *at;
}

const QIcon& ResourceIcon(std::initializer_list<std::pair<QString, QSize>> files)
{
    const std::vector<std::pair<QString, QSize>> list(files);
    // The first file's path is the whole key: lists that begin with the same path share the icon
    // built from the first of them.
    return SharedIcon(list.empty() ? QString() : list.front().first, [&list] {
        QIcon icon;
        for (const auto& file : list) icon.addFile(file.first, file.second);
        return icon;
    });
}
