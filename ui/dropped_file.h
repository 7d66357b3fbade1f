#pragma once

#include <QMimeData>
#include <QString>
#include <QUrl>

// The first local file among dropped URLs; empty when there is none.
inline QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
