#pragma once

#include "ui/amountformat.h"

#include <QLineEdit>

namespace qm::ui {

/// The editor of every amount a user types (money, quantities): it takes
/// digits, one decimal point and the locale's group separators; when the
/// field is left it holds the value to the column's scale (half away from
/// zero) and shows exactly the stored value ("8,000.75"). A text that is no
/// amount is refused with a message naming the field (its caption), when
/// the field is left and whenever value() is asked for.
class AmountEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// `caption` names the field in refusals ("运费").
    explicit AmountEdit(const QString &caption = QString(), QWidget *parent = nullptr);

    /// Scale, refusal of negatives and locale of the field (money: 2 places).
    void setFormat(const AmountFormat &format);
    const AmountFormat &format() const { return mFormat; }
    const QString &caption() const { return mCaption; }
    void setCaption(const QString &caption) { mCaption = caption; }

    /// The value the text stands for, held to the scale; null when empty.
    /// Throws qm::Error naming the field when the text is no amount.
    QVariant value() const;
    /// Shows a stored value as the field shows it.
    void setValue(const QVariant &value);
    /// True when the text is empty or an amount.
    bool isAmount() const;

    /// What leaving the field does: shows the held value, or refuses the
    /// text with the message naming the field (through ui::Dialogs when
    /// refusals are reported here). Returns whether the text is an amount.
    bool settle();
    /// Whether settle() shows its refusal itself (on by default; an editor
    /// whose owner reports the refusal, such as a grid cell's, turns it off).
    void setReportsRefusal(bool reports) { mReportsRefusal = reports; }

signals:
    /// The field was left with an amount (after it was held to the scale).
    void valueSettled(const QVariant &value);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AmountFormat mFormat;
    QString mCaption;
    bool mReportsRefusal = true;
    bool mSettling = false;
};

} // namespace qm::ui
