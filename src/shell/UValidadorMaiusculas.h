// Upper-case character case of an edit: whatever reaches it (typed or
// pasted) is turned into upper case before the edit takes it; the rule the
// edit had before still applies and can be given back.
#pragma once

#include <QPointer>
#include <QValidator>

class TValidadorMaiusculas : public QValidator {
public:
    TValidadorMaiusculas(const QValidator* anterior, QObject* parent) : QValidator(parent), m_anterior(anterior) {}
    State validate(QString& input, int& pos) const override
    {
        input = input.toUpper();
        if (pos > input.size()) pos = int(input.size());
        return m_anterior ? m_anterior->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (m_anterior) m_anterior->fixup(input);
    }
    const QValidator* anterior() const { return m_anterior; }

private:
    QPointer<const QValidator> m_anterior;
};
