#pragma once
// A file step's failure as an alert explains it: the file's name and the
// system's reason ("doc.zym: No space left on device").

#include <QFileInfo>
#include <QString>

#include <string_view>

namespace zym {

inline QString fileFailureText(const QString& path, std::string_view reason)
{
    return QFileInfo(path).fileName() + QStringLiteral(": ") +
           QString::fromLocal8Bit(reason.data(), qsizetype(reason.size()));
}

}  // namespace zym
