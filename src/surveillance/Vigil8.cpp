/*
 * Edits dated entries of one establishment's process, stored in the evalvara table, on top of the
 * generic register form, which supplies the data set, the description field and the buttons. The
 * constructor adds the establishment and date fields and binds them to that same data set, so
 * typed text, searches and record moves all meet in the current row. A new row starts in
 * IniciaRegistro, and each way of choosing an establishment passes through dbedtEstabExit, which
 * refuses one that has an end date. The read-only name beside the code is looked up from it, and
 * ValidaGravacao relies on that name being filled.
 */
#include "Vigil8.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmProcEvolutivo);

TfrmProcEvolutivo::TfrmProcEvolutivo(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsEvolucao"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"))
{
    setObjectName(QStringLiteral("frmProcEvolutivo"));
    setWindowTitle(QStringLiteral("Processo Evolutivo"));
    // Only an alias: this is the base class's own data set, so its navigation and saving act on
    // the same rows as the code here.
    cdsEvolucao = cdsCadastro;
    // Sorting by establishment and then date keeps one establishment's entries together in date
    // order when the user steps through the records.
    cdsEvolucao->CommandText = QStringLiteral("Select cod, codestab, data, descricao from evalvara order by codestab, data");
    cdsEvolucao->SetKeyGenerator(QStringLiteral("COD"), QStringLiteral("GEN_EVALVARA"));
    // The row's own number is not the user's business.
    for (QWidget* w : std::initializer_list<QWidget*>{lblCodigo, dbedtCodigo, spbtnPesqCod}) w->hide();
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(250);
    btnGravar->setText(QStringLiteral("Gravar"));
    dbedtEstab = componente<QLineEdit>(this, "dbedtEstab");
    dbedtEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtEstab, 9);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnPesqEstab->setFocusPolicy(Qt::NoFocus);
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    // The base class has already placed the description in the grid. removeWidget only takes it
    // out of the layout without deleting it, which frees rows 1 and 2 for the new fields before it
    // goes back in at row 3.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtNome);
    gradeCampos->addWidget(rotulo(QStringLiteral("Estabelecimento:"), dbedtEstab, this), 1, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, spbtnPesqEstab, edtNomeEstab}) h->addWidget(w);
    gradeCampos->addLayout(h, 1, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Data:"), dbedtData, this), 2, 0);
    gradeCampos->addWidget(dbedtData, 2, 1);
    gradeCampos->addWidget(lblNome, 3, 0);
    gradeCampos->addWidget(dbedtNome, 3, 1);
    // Each call links one pair, so the chain has to be built from front to back: establishment,
    // date, description, save.
    setTabOrder(dbedtEstab, dbedtData);
    setTabOrder(dbedtData, dbedtNome);
    setTabOrder(dbedtNome, btnGravar);
    DataBinding::bindEdit(dbedtEstab, cdsEvolucao, QStringLiteral("CODESTAB"));
    DataBinding::bindEdit(dbedtData, cdsEvolucao, QStringLiteral("DATA"));
    // Fires for typing and for text set by the binding alike, so the name follows the code without
    // waiting for the field to lose focus.
    connect(dbedtEstab, &QLineEdit::textChanged, this, [this] {
        edtNomeEstab->setText(
            Vigilancia::NomeDoCodigo(QStringLiteral("select nfantasia from estab where cod = ?"), dbedtEstab->text()));
    });
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, dbedtData}) w->installEventFilter(this);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmProcEvolutivo::spbtnPesqEstabClick);
}

bool TfrmProcEvolutivo::eventFilter(QObject* watched, QEvent* event)
{
    // F2 looks up whatever the focused field can search: an establishment from the code, an
    // existing entry from the date. Returning true stops the key from reaching the field.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == dbedtEstab) {
            spbtnPesqEstabClick();
            return true;
        }
        if (watched == dbedtData) {
            spbtnPesqCodClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == dbedtEstab && SaidaReal(event)) {
        dbedtEstabExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmProcEvolutivo::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    // Done after the base FormShow so that this setting of the two buttons is the one that stays.
    for (QPushButton* b : {btnGravar, btnExcluir}) b->setVisible(!SomenteLeitura);
}

void TfrmProcEvolutivo::IniciaRegistro()
{
    if (!cdsEvolucao->Active()) return;
    cdsEvolucao->Append();
    // The session date wins when the data module exists and holds a valid one; otherwise the
    // workstation's own date is used.
    cdsEvolucao->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    FocaControle(dbedtEstab);
}

void TfrmProcEvolutivo::NovoParaEstabelecimento(qint64 estab)
{
    if (SomenteLeitura || !cdsEvolucao->Active()) return;
    // A row already being inserted is reused, so a caller that has just opened a blank entry does
    // not get a second one.
    if (cdsEvolucao->State() != TDataSetState::dsInsert) IniciaRegistro();
    cdsEvolucao->SetValue(QStringLiteral("CODESTAB"), estab);
    // Setting the value from code raises no focus-out event, so the end-date check is called by
    // hand. It may empty the code again.
    dbedtEstabExit();
}

void TfrmProcEvolutivo::AposMover()
{
    // textChanged stays silent when two neighbouring rows carry the same code, so the name is
    // looked up again after each move.
    edtNomeEstab->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nfantasia from estab where cod = ?"), dbedtEstab->text()));
}

// An establishment whose activities ended takes no entry.
void TfrmProcEvolutivo::dbedtEstabExit()
{
    const QString codigo = dbedtEstab->text().trimmed();
    if (codigo.isEmpty() || !cdsEvolucao->Active()) return;
    const QVariant fim = dmConexao->SQLConexao.selectValue(QStringLiteral("select dtfim from estab where cod = ?"), {codigo.toLongLong()});
    // An invalid result means that no such establishment was found, and a null one that it has no
    // end date. Both pass here; an unknown code is stopped later by ValidaGravacao, because its
    // name stays empty.
    if (fim.isValid() && !fim.isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este estabelecimento está desativado.\nVerifique a Data de Fim das Atividades."));
        // A value can only be set in edit or insert state. A row already in either state is left
        // as it is, so a new entry is not disturbed.
        if (!TFuncaoGeral::EmEdicao(cdsEvolucao)) cdsEvolucao->Edit();
        cdsEvolucao->SetValue(QStringLiteral("CODESTAB"), QVariant());
        edtNomeEstab->clear();
        FocaControle(dbedtEstab);
    }
}

void TfrmProcEvolutivo::spbtnPesqEstabClick()
{
    if (SomenteLeitura || !cdsEvolucao->Active()) return;
    TfrmPesqEstabelec pesquisa(this);
    const QString codigo = pesquisa.Pesquisa();
    // An empty code means that nothing was chosen, so the row is not even put into edit state.
    if (codigo.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsEvolucao)) cdsEvolucao->Edit();
    cdsEvolucao->SetValue(QStringLiteral("CODESTAB"), codigo.toLongLong());
    dbedtEstabExit();
    FocaControle(dbedtNome);
}

bool TfrmProcEvolutivo::ValidaGravacao()
{
    if (cdsEvolucao->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    // Testing the name instead of the code catches both an empty code and one that matches no
    // establishment.
    if (edtNomeEstab->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento inválido"), dbedtEstab);
        return false;
    }
    return true;
}

bool TfrmProcEvolutivo::ConfirmaExclusao()
{
    return Vigilancia::ConfirmaExcluirRegistro();
}

// The chosen entry is found by its own row number, which carries its date and establishment.
QString TfrmProcEvolutivo::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 140);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição"), QStringLiteral("E"), 150);
    // Two codes are in play: the Codigo column shows the establishment's, while Cod, which is
    // returned but not displayed, is the entry's own. Swapping them would open the wrong record.
    return p->Pesquisa(QStringLiteral("Processo Evolutivo"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select v.Data, v.codestab as Codigo, e.nfantasia as Nome, v.Descricao, v.cod from estab e "
                                      " inner join evalvara v on v.codestab = e.cod  order by e.nfantasia "),
                       false);
}
