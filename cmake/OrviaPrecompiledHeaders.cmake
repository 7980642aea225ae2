# The heavy headers that hardly ever change and that most units include, parsed once per target
# instead of once per unit (nlohmann/json alone brings <ranges> and about half a parse): the
# standard library's, Qt Core's and Qt Network's, which every layer and the fuzz targets link.
# The tests share one copy across their executables. ccache caches units built with them
# (scripts/test sets its sloppiness for that).
set(ORVIA_CORE_PRECOMPILED_HEADERS
    <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <utility> <variant>
    <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject>
    <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant>
    <QVariantMap>
    <QHostAddress> <QNetworkAccessManager> <QNetworkReply>
    <nlohmann/json.hpp>)
