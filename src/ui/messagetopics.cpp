#include "ui/messagetopics.h"

namespace qm::ui {

QString messageTopic(const QString &text)
{
    // A piece of the message as the program (or the database engine, for
    // the locked book and the full disk) writes it, and its section.
    static const struct { const char *piece; const char *topic; } topics[] = {
        {"没有该功能的操作权限", "消息-权限"},
        {"无法连接数据库服务器", "消息-服务器"},
        {"database is locked", "消息-账本被锁"},
        {"database or disk is full", "消息-磁盘已满"},
        {"磁盘已满", "消息-磁盘已满"},
        {"被更新的程序升级", "消息-较新的账本"},
        {"比本程序", "消息-较新的账本"},
        {"账本还没有备份", "消息-备份"},
        {"请检查自动备份", "消息-备份"},
        {"需要升级到新版本", "消息-账本升级"},
    };
    for (const auto &t : topics) {
        if (text.contains(QString::fromUtf8(t.piece), Qt::CaseInsensitive))
            return QString::fromUtf8(t.topic);
    }
    return QString();
}

} // namespace qm::ui
