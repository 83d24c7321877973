/*
 * Keeps a register window's own table, key, name field and user field as the current entry of the
 * form registry, because several such windows can be open and the base works from whichever entry
 * is current. The overrides therefore call Ativa first and only then hand over to the base. Saving
 * stamps the user on the record before the base applies it, and deleting ends on a fresh record.
 * The second half ties a group of radio buttons to one dataset field: clicks write through a data
 * link, and changes of the field redraw the buttons.
 */
#include "UCadFarmacia.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool CodigoEmUso(const QList<TGuardaExclusao>& guardas, const QVariant& codigo)
{
    // Table and column names cannot be bound, so they go through IdentificadorSQL and only the
    // code travels as a parameter. One row is enough to refuse, hence "first 1"; an empty list of
    // guards refuses nothing.
    for (const TGuardaExclusao& g : guardas) {
        const QString sql = QStringLiteral("Select first 1 1 from ") + TFuncaoGeral::IdentificadorSQL(g.Tabela)
                            + QStringLiteral(" where ") + TFuncaoGeral::IdentificadorSQL(g.Campo)
                            + QStringLiteral(" = ?");
        if (TFuncaoGeral::AbreSQL3(sql, {codigo}) > 0) {
            TFuncaoGeral::Mensagem(g.Mensagem);
            return true;
        }
    }
    return false;
}

TfrmCadFarmacia::TfrmCadFarmacia(const QString& tabela, const QString& chave, const QString& campoNome,
                                 const QString& campoUsuario, QWidget* parent)
    : TfrmBase_Cad(parent), m_tabela(tabela), m_chave(chave), m_campoNome(campoNome), m_campoUsuario(campoUsuario)
{
}

QString TfrmCadFarmacia::Classe() const { return QString::fromLatin1(metaObject()->className()); }

void TfrmCadFarmacia::Ativa()
{
    TFuncaoConfig::RegistraFormulario(Classe(), m_tabela, m_chave, m_campoNome, m_campoUsuario);
    if (dmGeral) dmGeral->FormularioAtual = Classe();
}

// Entering, leaving or typing in the code edit makes this window current before the base sees the
// event; otherwise the base could act on the entry of another open register.
bool TfrmCadFarmacia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
                                   || event->type() == QEvent::KeyPress))
        Ativa();
    return TfrmBase_Cad::eventFilter(watched, event);
}

QGridLayout* TfrmCadFarmacia::Grade() const
{
    // Relies on the base layout being a vertical box whose first item is the grid of code and
    // name. With another kind of layout the result is null, and AdicionaLinha needs a real grid.
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    return principal ? qobject_cast<QGridLayout*>(principal->itemAt(0)->layout()) : nullptr;
}

void TfrmCadFarmacia::AdicionaLinha(const QString& rotulo, std::initializer_list<QWidget*> controles, QLabel** label)
{
    QGridLayout* g = Grade();
    // Read once, before anything is added, so that caption and controls share the row: with rows 0
    // and 1 in use it gives 2.
    const int linha = g->rowCount();
    QWidget* primeiro = controles.size() ? *controles.begin() : nullptr;
    QLabel* l = new QLabel(rotulo, this);
    if (primeiro) l->setBuddy(primeiro);
    if (label) *label = l;
    g->addWidget(l, linha, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : controles) h->addWidget(w);
    h->addStretch();
    g->addLayout(h, linha, 1);
}

void TfrmCadFarmacia::FormShow(QObject* Sender)
{
    Ativa();
    TfrmBase_Cad::FormShow(Sender);
}

void TfrmCadFarmacia::NovoRegistro()
{
    Ativa();
    TfrmBase_Cad::NovoRegistro();
    FocaControle(dbedtNome);
}

bool TfrmCadFarmacia::SalvaPendencias(bool Pergunta)
{
    Ativa();
    return TfrmBase_Cad::SalvaPendencias(Pergunta);
}

bool TfrmCadFarmacia::GravaRegistro(bool Pergunta)
{
    Ativa();
    // The stamp is skipped when the window has no user field, the dataset is not being edited or
    // the column is absent. Without dmGeral the user is 0.
    if (!m_campoUsuario.isEmpty() && TFuncaoGeral::EmEdicao(cdsCadastro))
        if (TField* f = cdsCadastro->FindField(m_campoUsuario))
            f->SetValue(dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // The base version is named explicitly: an override of SalvaPendencias that validates and then
    // calls GravaRegistro would otherwise call itself without end.
    return TfrmBase_Cad::SalvaPendencias(Pergunta);
}

void TfrmCadFarmacia::spbtnPesqCodClick()
{
    Ativa();
    TfrmBase_Cad::spbtnPesqCodClick();
}

void TfrmCadFarmacia::btnCancelarClick()
{
    Ativa();
    TfrmBase_Cad::btnCancelarClick();
}

void TfrmCadFarmacia::btnGravarClick()
{
    Ativa();
    TfrmBase_Cad::btnGravarClick();
}

void TfrmCadFarmacia::btnExcluirClick()
{
    Ativa();
    TfrmBase_Cad::btnExcluirClick();
}

void TfrmCadFarmacia::ExcluiRegistro()
{
    Ativa();
    // An open edit is dropped first, so the deletion works on the stored record and not on
    // half-typed values.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    TFuncaoConfig::ExcluiTodos(cdsCadastro);
    TFuncaoConfig::CancelaTodos();
    // Virtual call, so the new record gets the defaults of the derived register.
    NovoRegistro();
}

void TfrmCadFarmacia::LocalizaOuNovo(const QString& chave)
{
    // An empty key means nothing was chosen, and the current record stays as it is, edits
    // included.
    if (chave.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    if (!cdsCadastro->Locate(m_chave, chave.toLongLong())) NovoRegistro();
}

// ---------------------------------------------------------------- group of choices

#include "DataBinding.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

TGrupoOpcoes::TGrupoOpcoes(QWidget* parent, const QString& nome, const QString& titulo,
                           const QList<QPair<QString, QString>>& opcoes, TClientDataSet* ds, const QString& campo)
    : QObject(parent)
{
    Caixa = new QGroupBox(titulo, parent);
    Caixa->setObjectName(nome);
    m_grupo = new QButtonGroup(this);
    m_grupo->setExclusive(false);   // a value of no button shows none checked
    auto* linha = new QHBoxLayout(Caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes.at(i).first, Caixa);
        b->setObjectName(nome + QString::number(i));
        // The button's id is its index, which is also the index of its value in Valores; the three
        // lists must stay in step.
        m_grupo->addButton(b, i);
        linha->addWidget(b);
        Botoes << b;
        Valores << opcoes.at(i).second;
    }
    m_link = new TFieldDataLink(this, ds, campo);
    connect(m_link, &TFieldDataLink::dataChanged, this, &TGrupoOpcoes::mostra);
    // The group does not exclude by itself, so mostra redraws after each click to uncheck the
    // former button. When the field cannot be changed, the same call puts back the choice that was
    // there.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_link->CanModify()) {
            mostra();
            return;
        }
        m_link->Write(Valores.value(id));
        mostra();
    });
}

QString TGrupoOpcoes::Valor() const
{
    for (int i = 0; i < Botoes.size(); ++i)
        if (Botoes.at(i)->isChecked()) return Valores.at(i);
    return QString();
}

void TGrupoOpcoes::Marca(const QString& valor)
{
    // Goes through click, so the value reaches the field just as if the user had chosen it. A
    // value of no button is ignored.
    const int i = Valores.indexOf(valor);
    if (i >= 0) Botoes.at(i)->click();
}

void TGrupoOpcoes::mostra()
{
    // Trimmed so that a padded "S " still checks the button of "S". An empty or missing field
    // checks none, even if a button has an empty value.
    const QString v = m_link->Field() ? m_link->Read().toString().trimmed() : QString();
    for (int i = 0; i < Botoes.size(); ++i) {
        const QSignalBlocker b(Botoes.at(i));
        Botoes.at(i)->setChecked(Valores.at(i) == v && !v.isEmpty());
    }
}
