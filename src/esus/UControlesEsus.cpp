/*
 * Both controls keep no answer of their own: the field behind the link holds it, and mostra
 * redraws from it at construction and at each dataChanged. A user's change goes the other way,
 * written through the link and then announced by alterado. Null and empty text both count as not
 * informed. m_mostrando marks a redraw in progress, so that the check box doesn't write back what
 * it has just read.
 */
#include "UControlesEsus.h"

#include "DataBinding.h"
#include "DataSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopedValueRollback>

TDBCheckEsus::TDBCheckEsus(const QString& texto, TClientDataSet* ds, const QString& campo, QWidget* parent)
    : QCheckBox(texto, parent), m_link(new TFieldDataLink(this, ds, campo))
{
    setObjectName(QStringLiteral("dbchk") + campo);
    setTristate(true);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBCheckEsus::mostra);
    // setCheckState fires this for code as well as for clicks, so Delete also writes through here.
    // A box already greyed changes no state and writes nothing.
    connect(this, &QCheckBox::stateChanged, this, [this](int estado) {
        if (m_mostrando) return;
        m_link->Write(estado == Qt::PartiallyChecked ? QVariant() : QVariant(estado == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N")));
        Q_EMIT alterado();
    });
    mostra();
}

QString TDBCheckEsus::Campo() const { return m_link->FieldName(); }

QVariant TDBCheckEsus::Valor() const
{
    const QVariant v = m_link->Read();
    return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
}

// Qt's own tristate cycle would pass through the greyed state; this override keeps clicks to the
// two answers.
void TDBCheckEsus::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TDBCheckEsus::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete && isEnabled()) {
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void TDBCheckEsus::mostra()
{
    const QScopedValueRollback<bool> proprio(m_mostrando, true);
    const QVariant v = Valor();
    // Any text other than "S", not just "N", shows as unticked.
    setCheckState(v.isNull() ? Qt::PartiallyChecked : v.toString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
}

TDBGrupoOpcoes::TDBGrupoOpcoes(const QString& titulo, TClientDataSet* ds, const QString& campo,
                               const QList<QPair<QString, QVariant>>& opcoes, QWidget* parent, int colunas)
    : QGroupBox(titulo, parent), m_link(new TFieldDataLink(this, ds, campo)), m_grupo(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("dbrg") + campo);
    m_grupo->setExclusive(false);   // so that no button may be chosen
    auto* grade = new QGridLayout(this);
    // Rounds up, and the grid fills column by column: 5 options in 2 columns give (5 + 2 - 1) / 2
    // = 3 rows, so option 3 lands at row 0, column 1.
    const int porColuna = (opcoes.size() + colunas - 1) / qMax(1, colunas);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i].first, this);
        b->installEventFilter(this);
        // The button's id is its index in m_codigos; the lookups by position depend on the two
        // staying in step.
        m_grupo->addButton(b, i);
        m_codigos << opcoes[i].second;
        grade->addWidget(b, i % porColuna, i / porColuna);
    }
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_mostrando) return;
        m_link->Write(m_codigos.value(id));
        // With the group not exclusive, Qt leaves the previous button chosen; redrawing from the
        // field clears it, and chooses again a button that a second click had switched off.
        mostra();
        Q_EMIT alterado();
    });
    connect(m_link, &TFieldDataLink::dataChanged, this, &TDBGrupoOpcoes::mostra);
    mostra();
}

QVariant TDBGrupoOpcoes::Valor() const
{
    const QVariant v = m_link->Read();
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

// Codes compare as text, so a number 1 matches "1"; with duplicates the first wins.
QRadioButton* TDBGrupoOpcoes::Botao(const QVariant& codigo) const
{
    for (int i = 0; i < m_codigos.size(); ++i)
        if (m_codigos[i].toString() == codigo.toString()) return static_cast<QRadioButton*>(m_grupo->button(i));
    return nullptr;
}

void TDBGrupoOpcoes::Escolhe(const QVariant& codigo)
{
    m_link->Write(codigo.isNull() ? QVariant() : codigo);
    mostra();
    Q_EMIT alterado();
}

bool TDBGrupoOpcoes::eventFilter(QObject* watched, QEvent* event)
{
    // The focused radio button receives the key, not the box, hence the filter installed on each
    // button.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && isEnabled()) {
        Escolhe(QVariant());
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void TDBGrupoOpcoes::mostra()
{
    const QScopedValueRollback<bool> proprio(m_mostrando, true);
    const QString v = Valor().toString();
    for (int i = 0; i < m_codigos.size(); ++i)
        m_grupo->button(i)->setChecked(!v.isEmpty() && m_codigos[i].toString() == v);
}
