/*
 * Edits the expense items of the TRITENS table on top of the shared catalogue window, adding a
 * class, a unit value and a fuel mark to the base fields. The new controls are bound to the base
 * dataset, so a value set in the dataset reaches the screen through the binding, and a change of
 * the class code then looks up the class name. The class search writes to the dataset and not to
 * the edit, and puts it in edit state first. Before a save, the description must be filled in and
 * must not repeat another item's.
 */
#include "UCadItensDespesa.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The expense entry window opens this one by the name frmCadItensDespesa, without including its
// header.
REGISTRA_CLASSE(TfrmCadItensDespesa);

TfrmCadItensDespesa::TfrmCadItensDespesa(QWidget* parent)
    : TfrmCadCatalogoTr(parent, QStringLiteral("cdsItens"),
                        {"TRITENS", {"TRDESPESAS2", "TRITENS", "Impossivel excluir, este item consta nas despesas."}, true, true,
                         false})
{
    setObjectName(QStringLiteral("frmCadItensDespesa"));
    setWindowTitle(QStringLiteral("Cadastro de Itens de Despesa"));
    // A second name for the base's dataset, not a second dataset: whatever the base does to
    // cdsCadastro happens to cdsItens.
    cdsItens = cdsCadastro;
    cdsItens->CommandText = QStringLiteral("select COD, DESCRICAO, TRCLASSES, VLRUNITARIO, COMBUSTIVEL from TRITENS order by COD");
    dbedtNome->setMaxLength(100);
    dbedtClasse = componente<QLineEdit>(this, "dbedtClasse");
    dbedtClasse->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtClasse, 12);
    Edit1 = Territorio::campoNome(this, "Edit1", QStringLiteral("Nome da classe"));
    spbtnPesqReserva = botao<QToolButton>(this, "spbtnPesqReserva", QStringLiteral("..."));
    spbtnPesqReserva->setAccessibleName(QStringLiteral("Pesquisar classe"));
    spbtnCriaClasse = botao<QToolButton>(this, "spbtnCriaClasse", QStringLiteral("+"));
    spbtnCriaClasse->setAccessibleName(QStringLiteral("Incluir classe"));
    // Without focus of their own, the buttons stay out of the Tab path and a click leaves the
    // cursor in the field being typed.
    for (QToolButton* b : {spbtnPesqReserva, spbtnCriaClasse}) b->setFocusPolicy(Qt::NoFocus);
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    dbedtValor->setMaximumWidth(110);
    TransporteCad::SoDecimal(dbedtValor);
    DBCheckBox1 = botao<QCheckBox>(this, "DBCheckBox1", QStringLiteral("Combustível"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    auto* linhaClasse = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtClasse, spbtnPesqReserva, spbtnCriaClasse, Edit1}) linhaClasse->addWidget(w);
    gradeCampos->addWidget(rotulo(QStringLiteral("Classe:"), dbedtClasse, this, QStringLiteral("lblClasse")), 2, 0);
    gradeCampos->addLayout(linhaClasse, 2, 1);
    auto* linhaValor = new QHBoxLayout;
    linhaValor->addWidget(dbedtValor);
    linhaValor->addWidget(DBCheckBox1);
    linhaValor->addStretch();
    gradeCampos->addWidget(rotulo(QStringLiteral("Valor:"), dbedtValor, this, QStringLiteral("lblValor")), 3, 0);
    gradeCampos->addLayout(linhaValor, 3, 1);
    setTabOrder(dbedtNome, dbedtClasse);
    setTabOrder(dbedtClasse, dbedtValor);
    setTabOrder(dbedtValor, DBCheckBox1);
    setTabOrder(DBCheckBox1, btnGravar);

    DataBinding::bindEdit(dbedtClasse, cdsItens, QStringLiteral("TRCLASSES"));
    DataBinding::bindEdit(dbedtValor, cdsItens, QStringLiteral("VLRUNITARIO"));
    // The field holds 1 for ticked and 0 for unticked, so queries on COMBUSTIVEL must compare with
    // these values.
    DataBinding::bindCheckBox(DBCheckBox1, cdsItens, QStringLiteral("COMBUSTIVEL"), QStringLiteral("1"), QStringLiteral("0"));
    dbedtClasse->installEventFilter(this);
    connect(dbedtClasse, &QLineEdit::textChanged, this, &TfrmCadItensDespesa::dbedtClasseChange);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &TfrmCadItensDespesa::spbtnPesqReservaClick);
    connect(spbtnCriaClasse, &QToolButton::clicked, this, &TfrmCadItensDespesa::spbtnCriaClasseClick);
}

// F2 and F3 in the class edit press the search and include buttons. Returning true consumes the
// key, so neither the edit nor the base filter sees it; other keys go on to the base.
bool TfrmCadItensDespesa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtClasse && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            spbtnPesqReserva->click();
            return true;
        }
        if (k == Qt::Key_F3) {
            spbtnCriaClasse->click();
            return true;
        }
    }
    return TfrmCadCatalogoTr::eventFilter(watched, event);
}

// Runs on each change of the text, typed or written by the binding, so the name also follows a
// move to another record. With no connection the name is left empty.
void TfrmCadItensDespesa::dbedtClasseChange()
{
    Edit1->setText(dmConexao ? Territorio::NomePorCodigo(QStringLiteral("select DESCRICAO from TRCLASSES where COD = ?"),
                                                         dbedtClasse->text().trimmed())
                             : QString());
}

void TfrmCadItensDespesa::spbtnPesqReservaClick()
{
    FocaControle(dbedtClasse);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Classe de Despesa"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select COD as Cod, DESCRICAO as Nome from TRCLASSES order by DESCRICAO"), false);
    // An empty code means nothing was chosen. The read-only test comes after the search, so the
    // class list can still be consulted in a window that may not change data.
    if (c.isEmpty() || SomenteLeitura) return;
    // The field can only be set in edit or insert state; a record already being edited or inserted
    // is left in that state.
    if (!TFuncaoGeral::EmEdicao(cdsItens)) cdsItens->Edit();
    cdsItens->SetValue(QStringLiteral("TRCLASSES"), c.toLongLong());
    FocaControle(dbedtValor);
}

void TfrmCadItensDespesa::spbtnCriaClasseClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmCadClasses"), 0, 0, 0); }

// Reads the description from the dataset and trims it, so one made of spaces counts as empty. The
// duplicate test comes second, when there is a description to compare. Both messages name
// dbedtNome as the control at issue.
bool TfrmCadItensDespesa::ValidaGravacao()
{
    if (cdsItens->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição não preenchida"), dbedtNome);
        return false;
    }
    if (DescricaoDuplicada()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Item de Despesa já cadastrado"), dbedtNome);
        return false;
    }
    return true;
}

QString TfrmCadItensDespesa::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Item"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("D"), 50);
    // The aliases Cod, Nome and Valor in the select are the names given to AdicionaColuna above,
    // so a renamed alias must change in both places.
    return p->Pesquisa(QStringLiteral("Itens"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select COD as Cod, DESCRICAO as Nome, VLRUNITARIO as Valor from TRITENS order by DESCRICAO"),
                       false);
}
