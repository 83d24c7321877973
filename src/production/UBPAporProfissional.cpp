/*
 * Runs the window where procedures are typed per professional and competence and kept as pending
 * lines until saved. Focus events drive it: eventFilter calls the Enter or Exit handler of an
 * edit, the Exit handlers look codes up and fill the name boxes, and btnMaisClick relies on those
 * names before it puts a line into cdsBPAProf. SalvaPendencias sends the pending lines to the
 * database. Lookups through AbreSQL1 share the dataset dmGeral->SDS1, so a result must be read
 * before the next one. The flags m_gravacaoFalhou, m_removeSemPergunta and m_sincronizando carry
 * state from one handler to another.
 */
#include "UBPAporProfissional.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "ULinhasBPAProf.h"
#include "UPesq_Generica.h"
#include "URel_BPAProfiss_Det.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBPAporProfissional);

namespace {

// Literals here hold accented Portuguese text, so they are decoded as UTF-8 whatever the machine's
// locale; the source must stay saved in that encoding.
QString S(const char* t) { return QString::fromUtf8(t); }

// Takes two values in this order: procedure, then competence. The Enter handler and the search
// button share it, so both offer the same services. DISTINCT folds a service linked through
// several classifications into one row, which edtCodServicoEnter needs when it tests for exactly
// one.
const QString kServicos = S(
    "select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
    " inner join SERVICO s on s.ID = psc.ID_SERVICO "
    " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO");

// Only active classifications are offered here.
const QString kClassificacoes = S(
    "select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
    " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO "
    " where psc.ID_PROCEDNOVO = ? and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? and sc.ATIVO = 'S' "
    " order by psc.ID_CLASSIFICACAO");

// The masked edits give back their separators when nothing was typed.
bool semTexto(const QLineEdit* e)
{
    // An untouched date edit gives back "//", which is not empty as text; without its slashes and
    // blanks it counts as nothing typed.
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// Text that is not a full date, such as "31/02/2024" or a half-filled mask, gives an invalid
// QDate, so callers must test isValid before using the result.
QDate dataDe(const QString& texto) { return QDate::fromString(texto.trimmed(), S("dd/MM/yyyy")); }

// Tells a typed zero from text that is no number: "0" gives true with valor 0, while "" or "12a"
// gives false, also with valor 0.
bool inteiro(const QString& texto, int& valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// The session's date wins over the workstation clock, which serves only when the data module is
// missing or its date is invalid.
QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

QString campo(TClientDataSet* ds, const char* nome) { return ds->FieldByName(S(nome))->AsString().trimmed(); }

// The generic lookup with its values bound; the chosen key, empty without one.
QString escolhe(const QString& nome, const QString& campoChave, const QString& campoFiltro, const QString& sql,
                const QVariantList& valores,
                const std::initializer_list<std::tuple<const char*, const char*, const char*, int>>& colunas,
                const QString& campoDescricao = QString())
{
    TfrmPesq_Generica pesquisa;
    for (const auto& [nomeCampo, titulo, alinhamento, largura] : colunas)
        pesquisa.AdicionaColuna(S(nomeCampo), S(titulo), S(alinhamento), largura);
    // Values are bound by position, so each caller's list must follow the question marks of its
    // statement.
    pesquisa.Parametros = valores;
    try {
        pesquisa.ExecutaPesquisa(nome, campoChave, campoFiltro, sql, campoDescricao, QString());
        return pesquisa.ChaveRetorno.trimmed();
    } catch (const DbError& e) {
        // A failed search is reported here and then looks like one closed without a choice: both
        // give an empty string, on which the callers return without touching their fields.
        TFuncaoGeral::Mensagem(S("Falha na pesquisa de ") + nome + S(": ") + e.message());
        return QString();
    }
}

} // namespace

TfrmBPAporProfissional::TfrmBPAporProfissional(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmBPAporProfissional"));
    setWindowTitle(S("Digitação BPA por Profissional"));
    // The order counts: the model made in montaTela needs this dataset, and conecta needs the
    // widgets and the grid's selection model that montaTela leaves behind.
    cdsBPAProf = new TLinhasBPAProf(this);
    montaTela();
    conecta();
}

void TfrmBPAporProfissional::montaTela()
{
    // Takes the member pointer by reference, so the new widget lands straight in the form's field.
    // A width of 0 leaves the edit free to grow. A read-only edit also refuses focus, so tabbing
    // passes it by.
    auto edit = [this](QLineEdit*& e, const char* nome, int largura, bool leitura = false) {
        e = componente<QLineEdit>(this, nome);
        if (largura > 0) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        if (leitura) e->setFocusPolicy(Qt::NoFocus);
    };
    auto pesquisa = [this](QToolButton*& b, const char* nome) {
        b = botao<QToolButton>(this, nome, S("..."));
        // A click on the search button does not take the focus from the edit, so the click by
        // itself does not set off the edit's Exit handler.
        b->setFocusPolicy(Qt::NoFocus);
    };
    edit(edtCodUnid, "edtCodUnid", 70, true);
    edit(edtNomeUnid, "edtNomeUnid", 0, true);
    edit(edtDataBPA, "edtDataBPA", 100);
    edtDataBPA->setInputMask(S("99/99/9999;_"));
    edit(edtCompet, "edtCompet", 80);
    edtCompet->setInputMask(S("99/9999;_"));
    pesquisa(spbtnPesqCompet, "spbtnPesqCompet");
    edit(edtStatus, "edtStatus", 100, true);
    edit(edtCodServ, "edtCodServ", 80);
    edtCodServ->setMaxLength(10);
    pesquisa(spbtnPesqMed, "spbtnPesqMed");
    edit(edtNomeServ, "edtNomeServ", 0, true);
    edit(edtCodCBO, "edtCodCBO", 80);
    edtCodCBO->setMaxLength(6);
    pesquisa(spbtnPesqCBO, "spbtnPesqCBO");
    edit(edtNomCBO, "edtNomCBO", 0, true);
    edit(edtCodProced, "edtCodProced", 110);
    edtCodProced->setMaxLength(10);
    pesquisa(spbtnPesqProced, "spbtnPesqProced");
    edit(edtNomProced, "edtNomProced", 0, true);
    edit(edtCodServico, "edtCodServico", 60);
    edtCodServico->setMaxLength(4);
    pesquisa(spbtnPesqServico, "spbtnPesqServico");
    edit(edtNomeServico, "edtNomeServico", 0, true);
    edit(edtCodClass, "edtCodClass", 60);
    edtCodClass->setMaxLength(4);
    pesquisa(spbtnPesqClass, "spbtnPesqClass");
    edit(edtNomeClass, "edtNomeClass", 0, true);
    edit(edtIdade, "edtIdade", 60);
    edtIdade->setMaxLength(3);
    edit(edtQuantid, "edtQuantid", 60);
    edtQuantid->setMaxLength(4);
    btnMais = botao<QPushButton>(this, "btnMais", S("Item &+"));
    // Stays off until edtCompetExit accepts a competence; that handler also turns it off again
    // before each round of checks.
    btnMais->setEnabled(false);
    btnMenos = botao<QPushButton>(this, "btnMenos", S("Item &-"));
    btnLocaliza = botao<QPushButton>(this, "btnLocaliza", S("Localizar"));

    grdBPAProf = componente<QTableView>(this, "grdBPAProf");
    m_modelo = new TDataSetModel(cdsBPAProf, this);
    // Field names and titles are paired by position, so a column added to the first list needs its
    // title at the same place in the second.
    m_modelo->SetColumns({S("UNID"), S("DATA"), S("FUNC"), S("CBO"), S("PROCED"), S("IDADE"), S("QTD"), S("USUARIO"),
                          S("ID_SERVICO"), S("DESCR_SERVICO"), S("ID_CLASSIFICACAO"), S("DESCR_CLASS")},
                         {S("Unidade"), S("Data"), S("Profissional"), S("CBO"), S("Procedimento"), S("Idade"),
                          S("Quantid."), S("Usuario"), S("Id Serviço"), S("Descr. Serviço"), S("Id Classif."),
                          S("Descr. Classif.")});
    // conecta listens to the selection model that comes with this call; setting another model
    // later would replace it and leave the connection on the old one.
    grdBPAProf->setModel(m_modelo);
    grdBPAProf->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBPAProf->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only shows lines. A line is changed by double-clicking it back into the edits, so
    // the new values pass btnMaisClick's checks again.
    grdBPAProf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBPAProf->verticalHeader()->hide();
    grdBPAProf->horizontalHeader()->setStretchLastSection(true);
    edit(dbedtDescProced, "dbedtDescProced", 0, true);
    dbedtDescProced->setAccessibleName(QStringLiteral("Descrição do procedimento"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    edit(edtTotProc, "edtTotProc", 140, true);
    edit(edtTotQtdd, "edtTotQtdd", 140, true);
    edtTotProc->setAccessibleName(QStringLiteral("Total de procedimentos"));
    edtTotQtdd->setAccessibleName(QStringLiteral("Total de quantidades"));
    btnGrava = botao<QPushButton>(this, "btnGrava", S("Gravar (F4)"));
    btnRelatorio = botao<QPushButton>(this, "btnRelatorio", S("Relatório"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* grade = new QGridLayout;
    int linha = 0;
    // Lays one labelled row and moves linha on only in its last statement, so the label and its
    // edits share a row. A nullptr leaves out the search button or the name box.
    auto poe = [&](const QString& texto, QLineEdit* codigo, QToolButton* botaoPesquisa, QLineEdit* nome) {
        grade->addWidget(rotulo(texto, codigo, this), linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(codigo);
        if (botaoPesquisa) h->addWidget(botaoPesquisa);
        if (nome) h->addWidget(nome, 1);
        else h->addStretch();
        grade->addLayout(h, linha++, 1);
    };
    poe(S("Unidade:"), edtCodUnid, nullptr, edtNomeUnid);
    {
        grade->addWidget(rotulo(S("Data:"), edtDataBPA, this), linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edtDataBPA);
        h->addWidget(rotulo(S("Competência:"), edtCompet, this));
        h->addWidget(edtCompet);
        h->addWidget(spbtnPesqCompet);
        h->addWidget(rotulo(S("Status:"), edtStatus, this));
        h->addWidget(edtStatus);
        h->addStretch();
        grade->addLayout(h, linha++, 1);
    }
    poe(S("Profissional:"), edtCodServ, spbtnPesqMed, edtNomeServ);
    poe(S("C.B.O.:"), edtCodCBO, spbtnPesqCBO, edtNomCBO);
    poe(S("Procedim.:"), edtCodProced, spbtnPesqProced, edtNomProced);
    poe(S("Serviço:"), edtCodServico, spbtnPesqServico, edtNomeServico);
    poe(S("Classif:"), edtCodClass, spbtnPesqClass, edtNomeClass);
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(rotulo(S("Idade:"), edtIdade, this));
    numeros->addWidget(edtIdade);
    numeros->addWidget(rotulo(S("Quantidade:"), edtQuantid, this));
    numeros->addWidget(edtQuantid);
    numeros->addWidget(btnMais);
    numeros->addWidget(btnMenos);
    numeros->addWidget(btnLocaliza);
    numeros->addStretch();
    grade->addLayout(numeros, linha++, 1);

    // With the form as parent this becomes the form's own layout; the inner layouts get their
    // owner when they are added, so none is deleted by hand.
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(grdBPAProf, 1);
    auto* navegacao = new QHBoxLayout;
    navegacao->addWidget(dbedtDescProced, 1);
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast}) navegacao->addWidget(b);
    principal->addLayout(navegacao);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(edtTotProc);
    rodape->addWidget(edtTotQtdd);
    rodape->addStretch();
    rodape->addWidget(btnGrava);
    rodape->addWidget(btnRelatorio);
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);
}

void TfrmBPAporProfissional::conecta()
{
    // The edits that can be typed in are watched here. Their key and focus events reach the
    // handlers through eventFilter, so a new edit must be added both here and there.
    for (QLineEdit* e : {edtDataBPA, edtCompet, edtCodServ, edtCodCBO, edtCodProced, edtCodServico, edtCodClass, edtIdade,
                         edtQuantid})
        e->installEventFilter(this);
    connect(spbtnPesqCompet, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqCompetClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqMedClick);
    connect(spbtnPesqCBO, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqCBOClick);
    connect(spbtnPesqProced, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmBPAporProfissional::spbtnPesqClassClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnMenosClick);
    connect(btnLocaliza, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnLocalizaClick);
    connect(btnGrava, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnGravaClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmBPAporProfissional::btnFecharClick);
    connect(grdBPAProf, &QTableView::doubleClicked, this, [this] { grdBPAProfDblClick(); });
    // The grid's current row is the list's current line, both ways.
    connect(grdBPAProf->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Without the flag the two sides would call each other: SetRecNo can signal a
                // record change, whose handler sets the grid's row, which lands here again.
                if (m_sincronizando || !atual.isValid() || !cdsBPAProf->Active()) return;
                m_sincronizando = true;
                // Grid rows count from 0 and records from 1, so row 4 is record 5.
                cdsBPAProf->SetRecNo(atual.row() + 1);
                m_sincronizando = false;
                mostraLinhaAtual();
            });
    connect(cdsBPAProf, &TClientDataSet::recordChanged, this, [this] { mostraLinhaAtual(); });
    connect(cdsBPAProf, &TClientDataSet::layoutChanged, this, [this] { mostraLinhaAtual(); });
    // Takes the move as a member pointer, so the four buttons share one check that the list is
    // open. The connections below capture it by value because this local is gone once conecta
    // returns.
    const auto navega = [this](void (TClientDataSet::*passo)()) {
        if (cdsBPAProf->Active()) (cdsBPAProf->*passo)();
    };
    connect(btnFirst, &QToolButton::clicked, this, [=] { navega(&TClientDataSet::First); });
    connect(btnPrior, &QToolButton::clicked, this, [=] { navega(&TClientDataSet::Prior); });
    connect(btnNext, &QToolButton::clicked, this, [=] { navega(&TClientDataSet::Next); });
    connect(btnLast, &QToolButton::clicked, this, [=] { navega(&TClientDataSet::Last); });
}

void TfrmBPAporProfissional::mostraLinhaAtual()
{
    const bool tem = cdsBPAProf->Active() && !cdsBPAProf->IsEmpty();
    dbedtDescProced->setText(tem ? cdsBPAProf->FieldByName(S("NOMEPRO"))->AsString() : QString());
    // Tested only after the description is set: while the list follows the grid the text is still
    // refreshed, and just the grid update is held back.
    if (m_sincronizando || !grdBPAProf->selectionModel()) return;
    m_sincronizando = true;
    if (tem) grdBPAProf->setCurrentIndex(m_modelo->index(cdsBPAProf->RecNo() - 1, 0));
    else grdBPAProf->selectionModel()->clear();
    m_sincronizando = false;
}

// Turns F2 into a click on the edit's search button, drops other than digits from the code edits
// and routes focus changes to the handlers. The first two stop the event; a focus event still goes
// on to the base form once its handler has run.
bool TfrmBPAporProfissional::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            QToolButton* b = e == edtCompet      ? spbtnPesqCompet
                : e == edtCodServ                ? spbtnPesqMed
                : e == edtCodCBO                 ? spbtnPesqCBO
                : e == edtCodProced              ? spbtnPesqProced
                : e == edtCodServico             ? spbtnPesqServico
                : e == edtCodClass               ? spbtnPesqClass
                                                 : nullptr;
            // Edits without a search, such as the age, get no button here and F2 goes on like any
            // other key.
            if (b) {
                b->click();
                return true;
            }
        }
        // Code edits take digits only; the CBO takes any character, and so
        // does every other edit the base form watches.
        const bool digitos = e == edtDataBPA || e == edtCompet || e == edtCodServ || e == edtCodProced || e == edtCodServico
            || e == edtCodClass || e == edtIdade || e == edtQuantid;
        const QString t = k->text();
        // Backspace, Tab and the Ctrl shortcuts carry no printable text and pass. A typed slash is
        // dropped as well, since the masks supply their own. Pasted text does not come through
        // here key by key, so this is no check of the whole value.
        if (digitos && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (e && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool entra = event->type() == QEvent::FocusIn;
        // An EAbort is a quiet stop and a DbError is shown. Both must end here, because Qt does
        // not support exceptions leaving an event handler.
        try {
            if (entra) {
                if (e == edtDataBPA) edtDataBPAEnter();
                else if (e == edtCompet) edtCompetEnter();
                else if (e == edtCodServ) edtCodServEnter();
                else if (e == edtCodCBO) edtCodCBOEnter();
                else if (e == edtCodProced) edtCodProcedEnter();
                else if (e == edtCodServico) edtCodServicoEnter();
                else if (e == edtCodClass) edtCodClassEnter();
                else if (e == edtIdade) edtIdadeEnter();
            } else {
                if (e == edtCompet) edtCompetExit();
                else if (e == edtCodServ) edtCodServExit();
                else if (e == edtCodCBO) edtCodCBOExit();
                else if (e == edtCodProced) edtCodProcedExit();
                else if (e == edtCodServico) edtCodServicoExit();
                else if (e == edtCodClass) edtCodClassExit();
                else if (e == edtIdade) edtIdadeExit();
            }
        } catch (const EAbort&) {
        } catch (const DbError& erro) {
            TFuncaoGeral::Mensagem(erro.message());
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmBPAporProfissional::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F4) {
        // The field being left runs its checks before the save.
        if (btnGrava->isEnabled()) {
            btnGrava->setFocus(Qt::OtherFocusReason);
            btnGrava->click();
        }
        // Key 0 marks the key as used. This holds even when the save button is disabled, and the
        // base form does not get to handle F4.
        Key = 0;
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// ---------------------------------------------------------------- show, date and competence

void TfrmBPAporProfissional::FormShow(QObject* Sender)
{
    try {
        // The newest competence of the service table is read at each show, as the fallback for
        // edtCompetExit. A failed read is not reported: the field is emptied and the current month
        // takes its place, in the same form, such as "202403".
        TFuncaoGeral::AbreSQL1(S("select max(COMPETENCIA) from PROCEDNOVO_SERV_CLAS"));
        m_ultimaCompetenciaTabela = dmGeral->SDS1->Fields().at(0)->AsString().trimmed();
    } catch (const std::exception&) {
        m_ultimaCompetenciaTabela.clear();
    }
    if (m_ultimaCompetenciaTabela.isEmpty()) m_ultimaCompetenciaTabela = QDate::currentDate().toString(S("yyyyMM"));
    TfrmCustomBase::FormShow(Sender);
    m_removeSemPergunta = false;
    edtCodUnid->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtNomeUnid->setText(dmConexao ? dmConexao->NomeUnidade : QString());
    // Called directly because the default date must be there before the user enters the edit. The
    // competence below is then the month of that date: 15/03/2024 gives 03/2024.
    edtDataBPAEnter();
    const QDate d = dataDe(edtDataBPA->text());
    if (d.isValid()) edtCompet->setText(d.toString(S("MM/yyyy")));
    AtualizaTotais();
}

void TfrmBPAporProfissional::edtDataBPAEnter()
{
    // A date already typed is kept; only an empty edit takes the session's date.
    if (semTexto(edtDataBPA)) edtDataBPA->setText(hoje().toString(S("dd/MM/yyyy")));
}

void TfrmBPAporProfissional::edtCompetEnter()
{
    if (!semTexto(edtCompet)) return;
    // Proposes the month of the typed date, and leaves the competence empty when that date is
    // invalid.
    const QDate d = dataDe(edtDataBPA->text());
    if (d.isValid()) edtCompet->setText(d.toString(S("MM/yyyy")));
}

// Gives the competence as one number by reading it as the first day of the month: "03/2024"
// becomes 01/03/2024 and then 2024 * 100 + 3 = 202403. Such numbers compare in date order. An
// empty field or a month such as 13 gives 0, which stands for no valid competence.
int TfrmBPAporProfissional::Competencia() const
{
    const QDate d = dataDe(S("01/") + edtCompet->text());
    return d.isValid() ? d.year() * 100 + d.month() : 0;
}

void TfrmBPAporProfissional::edtCompetExit()
{
    // Turned off first, so that the early returns below leave adding blocked.
    btnMais->setEnabled(false);
    // Going to the close button skips the checks; a message that sends the focus back to this edit
    // would get in the way of closing.
    if (btnFechar->hasFocus()) return;
    if (semTexto(edtCompet)) return TFuncaoGeral::Mensagem(S("Digite uma competência."), edtCompet);
    if (edtCodUnid->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Selecionar a Unidade"), edtCodUnid);
    const int comp = Competencia();
    if (comp == 0) return TFuncaoGeral::Mensagem(S("Competência inválida."), edtCompet);
    edtStatus->clear();
    const QString competencia = QString::number(comp);
    // A closed competence ends here, with the status box empty and adding still off.
    if (TFuncaoLocal::CompetenciaBPAEncerrada(edtCodUnid->text(), competencia, true)) return;
    // The lines' own status only informs.
    int exc = 0;
    // One line stands for the whole unit and competence. Without a line exc stays 0 and the status
    // reads Aberta.
    if (TFuncaoGeral::AbreSQL1(S("select first 1 EXC from BPADET where COMP = ? and UNID = ? order by CBO, PROCED"),
                               {comp, edtCodUnid->text().trimmed().toInt()})
        > 0)
        exc = dmGeral->SDS1->Fields().at(0)->AsInteger();
    edtStatus->setText(exc == 3 || exc == 4 ? S("Encerrada") : S("Aberta"));
    const QDate data = dataDe(edtDataBPA->text());
    if (data.isValid()) {
        const QDate limite = TFuncaoGeral::MesSeguinte(data);
        if (comp > limite.year() * 100 + limite.month())
            TFuncaoGeral::Mensagem(S("Competência não pode ser superior a ") + limite.toString(S("MM/yyyy")), edtCompet);
    }
    btnMais->setEnabled(true);
    int linhas = 0;
    try {
        linhas = TFuncaoGeral::AbreSQL1(S("select first 1 COMPETENCIA from PROCEDNOVO_SERV_CLAS where COMPETENCIA = ?"),
                                        {comp});
    } catch (const std::exception&) {
        linhas = 0;
    }
    // Services are looked up in the typed competence if the service table has it, else in the one
    // FormShow kept: with 202405 typed and 202403 the newest in the table, the later lookups use
    // 202403.
    m_competenciaServico = linhas > 0 ? competencia : m_ultimaCompetenciaTabela;
}

void TfrmBPAporProfissional::spbtnPesqCompetClick()
{
    if (edtCodUnid->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Você deve escolher primeiro uma Unidade."));
    const QDate d = hoje();
    // The list shows MM/yyyy but sorts on the numeric COMP, as descending text would put 12/2023
    // ahead of 01/2024. The lower bound is the same month a year earlier: in March 2024 it is
    // (2024 - 1) * 100 + 3 = 202303.
    const QString escolhida = escolhe(
        S("Competência"), S("Competencia"), S("Competencia"),
        S("select distinct substring(cast(COMP as varchar(6)) from 5 for 2) || '/' || "
          " substring(cast(COMP as varchar(6)) from 1 for 4) as Competencia, COMP "
          " from BPADET where UNID = ? and EXC = 0 and COMP >= ? order by COMP desc"),
        {edtCodUnid->text().trimmed().toInt(), (d.year() - 1) * 100 + d.month()}, {{"Competencia", "Compet.", "C", 60}});
    if (escolhida.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCompet, edtCodServ, escolhida);
}

// ---------------------------------------------------------------- professional

void TfrmBPAporProfissional::edtCodServEnter()
{
    // Kept so that edtCodServExit can tell a new code from the same one left again, and can put
    // the old code and name back when a save fails.
    m_profissionalEntrada = edtCodServ->text().trimmed();
    m_nomeEntrada = edtNomeServ->text();
}

// Checks the code, offers to save the former professional's pending lines and loads those of the
// new one. With 120 on entry, 345 typed and lines pending, the question comes up: Yes saves before
// the load, No goes straight to the load, and a failed save puts 120 back. With 120 left again and
// lines pending, nothing is loaded.
void TfrmBPAporProfissional::edtCodServExit()
{
    const QString codigo = edtCodServ->text().trimmed();
    bool aceito = false;
    if (!codigo.isEmpty()) {
        const QString unidade = edtCodUnid->text().trimmed();
        aceito = TFuncaoLocal::ValidaProfissional(edtCodServ, edtNomeServ, edtCodCBO, unidade, unidade, false);
    }
    // A refused or emptied code leaves no name behind for the add to take.
    if (!aceito) edtNomeServ->clear();
    if (aceito) {
        const bool outro = codigo != m_profissionalEntrada;
        if (cdsBPAProf->ChangeCount() > 0 && outro) {
            if (Dialogs::message(TMsgIcon::Warning, S("Salvar"), S("Salvar alterações deste Servidor ?"), mbYes | mbNo)
                == mbYes) {
                // Reset here because btnGravaClick only sets the flag; a failure left from an
                // earlier attempt would otherwise pass for a failure of this save.
                m_gravacaoFalhou = false;
                btnGravaClick();
                if (m_gravacaoFalhou) {
                    // The lines that were not saved stay, with their professional.
                    edtCodServ->setText(m_profissionalEntrada);
                    edtNomeServ->setText(m_nomeEntrada);
                    LimpaCampos();
                    FocaControle(edtCodServ);
                    return;
                }
            }
            CarregaLinhasProfissional();
        } else if (cdsBPAProf->ChangeCount() == 0) {
            // Leaving the same professional again keeps the lines typed for him.
            CarregaLinhasProfissional();
        }
    }
    // Runs for a refused code too, so no CBO, procedure or quantity of the earlier entry stays
    // beside another professional. edtCodCBOEnter proposes the CBO anew.
    LimpaCampos();
}

void TfrmBPAporProfissional::spbtnPesqMedClick()
{
    // The CBO is part of the DISTINCT row, so a professional with two occupations in the unit is
    // listed twice under the same key.
    const QString escolhido = escolhe(
        S("Servidor"), S("Cod"), S("Nome"),
        S("select distinct f.COD as Cod, f.NOME as Nome, e.CBO as CBO, f.CNS as CNS, a.NOME as Atividade "
          " from FUNCIONARIOS f inner join FUNCESP e on e.CODFUNC = f.COD "
          " left join ATIVIDADESP a on a.COD = e.CODESP "
          " where f.ATIVO = 'S' and e.ATIVO = 'S' and e.UNID = ? order by 2"),
        {edtCodUnid->text().trimmed().toInt()},
        {{"Cod", "Código", "C", 45}, {"Nome", "Nome do Servidor", "E", 180}, {"CBO", "CBO", "C", 45},
         {"CNS", "CNS Servidor", "E", 100}},
        S("Atividade"));
    if (escolhido.isEmpty()) return;
    if (!edtCodServ->hasFocus()) {
        // The focus goes in first so that edtCodServEnter records the code still standing there.
        // If the field were filled beforehand, the new code would look like the one on entry and
        // count as no change.
        edtCodServ->setFocus(Qt::OtherFocusReason);
    }
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodServ, edtCodCBO, escolhido);
}

void TfrmBPAporProfissional::CarregaLinhasProfissional()
{
    if (edtCodServ->text().trimmed().isEmpty()) return;
    // The name is kept with the lines because edtNomeServ may already show another professional
    // when these lines are saved.
    m_nomeCarregado = edtNomeServ->text().trimmed();
    try {
        cdsBPAProf->Carrega(edtCodUnid->text().trimmed().toInt(), Competencia(), edtCodServ->text().trimmed().toLongLong());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Falha ao ler as linhas do profissional: ") + e.message());
    }
    AtualizaTotais();
    // Leave to remove a line without asking does not outlast a load.
    m_removeSemPergunta = false;
}

// Counts by walking the whole list, so the first line is the current one afterwards, also after an
// add or a removal. Three lines with quantities 2, 5 and 1 show 3 procedures and a total of 8. A
// list that is not open shows zeros.
void TfrmBPAporProfissional::AtualizaTotais()
{
    int linhas = 0, quantidade = 0;
    if (cdsBPAProf->Active()) {
        for (cdsBPAProf->First(); !cdsBPAProf->Eof(); cdsBPAProf->Next()) {
            ++linhas;
            quantidade += cdsBPAProf->FieldByName(S("QTD"))->AsInteger();
        }
        cdsBPAProf->First();
    }
    edtTotProc->setText(S(" Proced.: ").toLower() + QString::number(linhas));
    edtTotQtdd->setText(S(" Quant..: ").toLower() + QString::number(quantidade));
}

// The unit, date, competence and professional stay, ready for the next entry.
void TfrmBPAporProfissional::LimpaCampos()
{
    for (QLineEdit* e : {edtCodCBO, edtNomCBO, edtCodProced, edtNomProced, edtCodServico, edtNomeServico, edtCodClass,
                         edtNomeClass, edtIdade, edtQuantid})
        e->clear();
}

// ---------------------------------------------------------------- CBO and procedure

void TfrmBPAporProfissional::edtCodCBOEnter()
{
    const QString profissional = edtCodServ->text().trimmed();
    if (profissional.isEmpty() || edtNomeServ->text().trimmed().isEmpty()) return;
    // Exactly one CBO in this unit is filled in and the cursor goes on to the procedure; with none
    // or several the clerk types or searches.
    if (TFuncaoGeral::AbreSQL1(S("select distinct CBO from FUNCESP where CODFUNC = ? and UNID = ?"),
                               {profissional.toLongLong(), edtCodUnid->text().trimmed().toInt()})
        == 1) {
        edtCodCBO->setText(campo(dmGeral->SDS1, "CBO"));
        FocaControle(edtCodProced);
    }
}

void TfrmBPAporProfissional::edtCodCBOExit()
{
    const QString profissional = edtCodServ->text().trimmed();
    const QString cbo = edtCodCBO->text().trimmed();
    if (profissional.isEmpty() || cbo.isEmpty()) return;
    // Emptied before the lookup, so an unknown or inactive CBO leaves no name. btnMaisClick then
    // refuses the line although the code may still stand in its field.
    edtNomCBO->clear();
    if (TFuncaoGeral::AbreSQL1(S("select DESCRICAO, ATIVO from CBO where CODIGO = ?"), {cbo}) > 0) {
        // An inactive occupation is announced and never taken by the add.
        if (campo(dmGeral->SDS1, "ATIVO") == QLatin1String("N"))
            TFuncaoGeral::Mensagem(S("C.B.O. inativo. Não será aceito"));
        else
            edtNomCBO->setText(dmGeral->SDS1->FieldByName(S("DESCRICAO"))->AsString());
    }
    if (TFuncaoGeral::AbreSQL1(S("select first 1 CBO from FUNCESP where CODFUNC = ? and CBO = ?"),
                               {profissional.toLongLong(), cbo})
        == 0) {
        TFuncaoGeral::Mensagem(S("Não é um CBO válido para este Servidor."));
        edtCodCBO->clear();
        edtNomCBO->clear();
    }
}

void TfrmBPAporProfissional::spbtnPesqCBOClick()
{
    const QString profissional = edtCodServ->text().trimmed();
    if (profissional.isEmpty()) return TFuncaoGeral::Mensagem(S("É necessário informar o funcionário."));
    // An empty or null ATIVO counts as active here, in line with edtCodCBOExit, which turns down
    // only N.
    const QString escolhido = escolhe(
        S("CBO"), S("Codigo"), S("Descricao"),
        S("select distinct c.CODIGO as Codigo, c.DESCRICAO as Descricao from CBO c "
          " where exists (select 1 from FUNCESP f where f.CBO = c.CODIGO and f.CODFUNC = ?) "
          " and (c.ATIVO is null or c.ATIVO = '' or c.ATIVO = 'S') order by 2"),
        {profissional.toLongLong()}, {{"Codigo", "Código", "C", 60}, {"Descricao", "Descrição do CBO", "E", 280}});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodCBO, edtCodProced, escolhido);
}

void TfrmBPAporProfissional::edtCodProcedEnter()
{
    // While no competence has been accepted, the typed date and competence are checked at this
    // point; a refusal thrown as EAbort ends in eventFilter.
    if (m_competenciaServico.isEmpty()) TFuncaoGeral::ValidaDataCompetencia(edtDataBPA, edtCompet);
    const QString profissional = edtCodServ->text().trimmed();
    if (profissional.isEmpty() || edtCodCBO->text().trimmed().isEmpty()) return;
    edtNomProced->clear();
    // Only a procedure the leaving check takes for this CBO is proposed: the
    // clerk is never told of a crossing with a procedure not typed.
    const bool cruza = TFuncaoConfig::LeConfigAux(S("CruzaBPA_CBO"), S("F")).trimmed() == QLatin1String("N");
    QVariantList parametros{profissional.toLongLong(), edtCodUnid->text().trimmed().toInt()};
    // The CBO is bound only when its condition is part of the statement. Number and order of the
    // values must match the question marks: professional, unit, CBO.
    if (cruza) parametros << edtCodCBO->text().trimmed();
    // A procedure without rows in PROCEDNOVO_CBO is open to every CBO; one with rows needs a row
    // for this CBO. The first match by fp.COD is proposed, and without a match the field is
    // emptied.
    if (TFuncaoGeral::AbreSQL1(S("select first 1 fp.PROCED from FUNCPROCED fp inner join PROCEDNOVO p on p.CODIGO = fp.PROCED ")
                                   + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, false)
                                   + S(" where fp.MED = ? and fp.UNID = ? and p.ATIVO = 'S'")
                                   + (cruza ? S(" and (not exists (select 1 from PROCEDNOVO_CBO c where c.PROCED_COD = fp.PROCED) "
                                                " or exists (select 1 from PROCEDNOVO_CBO c where c.PROCED_COD = fp.PROCED "
                                                " and c.COD_CBO = ?))")
                                            : QString())
                                   + S(" order by fp.COD"),
                               parametros)
        > 0)
        edtCodProced->setText(campo(dmGeral->SDS1, "PROCED"));
    else
        edtCodProced->clear();
}

void TfrmBPAporProfissional::edtCodProcedExit()
{
    // Emptied first, so a refusal further down leaves no name, which btnMaisClick reads as no
    // valid procedure.
    edtNomProced->clear();
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) return;
    if (!TFuncaoLocal::ValidaCBOProcedimento(edtCodCBO->text().trimmed(), proced, QString(), false)) {
        FocaControle(edtCodProced);
        return;
    }
    const QString sql = S("select p.NOME from PROCEDNOVO p ")
        + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, false) + S(" where p.CODIGO = ? and p.ATIVO = 'S'");
    if (TFuncaoGeral::AbreSQL1(sql, {proced}) == 0)
        return TFuncaoGeral::Mensagem(S("Esse procedimento não é de registro consolidado ou está inativo."), edtCodProced);
    // Read at once, because the next AbreSQL1 would replace the shared result.
    edtNomProced->setText(dmGeral->SDS1->FieldByName(S("NOME"))->AsString());
    TFuncaoLocal::VerificaComplexidade(edtCodUnid->text().trimmed().toInt(), proced);
    FocaControle(edtCodServico);
}

void TfrmBPAporProfissional::spbtnPesqProcedClick()
{
    const QString cbo = edtCodCBO->text().trimmed();
    if (cbo.isEmpty()) return TFuncaoGeral::Mensagem(S("Informe primeiro o código do C.B.O."));
    QString nome = S("Procedimentos Consolidados");
    QString filtro;
    QVariantList valores;
    // The crossing with the CBO, when it is on, takes the typed code bound.
    if (!TFuncaoLocal::SQLFiltroCBO(cbo).isEmpty()) {
        nome += S(" do CBO ") + cbo + S("-") + edtNomCBO->text().trimmed();
        filtro = S(" and (not exists (select 1 from procednovo_cbo pc where pc.proced_cod = p.codigo)"
                   " or exists (select 1 from procednovo_cbo pc where pc.proced_cod = p.codigo and pc.cod_cbo = ?)) ");
        valores << cbo;
    }
    // The cast makes a REGISTRO of '1' and one of '01' equal.
    const QString escolhido = escolhe(
        nome, S("Codigo"), S("Nome"),
        S("select distinct p.CODIGO as Codigo, p.NOME as Nome, p.COMPLEX as Complex from PROCEDNOVO p "
          " inner join PROCEDREGISTRO rg on rg.PROCEDNOVO = p.CODIGO and cast(rg.REGISTRO as integer) = 1 "
          " where p.ATIVO = 'S' ")
            + filtro + S(" order by 2"),
        valores, {{"Codigo", "Código", "E", 80}, {"Nome", "Descrição do Procedimento", "E", 425}, {"Complex", "Complexidade", "E", 170}});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodProced, edtCodServico, escolhido);
}

// ---------------------------------------------------------------- service and classification

// Until a competence is accepted the services are looked up in the one typed.
QString TfrmBPAporProfissional::competenciaServico() const
{
    return m_competenciaServico.isEmpty() ? QString::number(Competencia()) : m_competenciaServico;
}

void TfrmBPAporProfissional::edtCodServicoEnter()
{
    if (edtCodProced->text().trimmed().isEmpty()) return;
    // Each entry starts the service and the classification over, since both depend on the
    // procedure, which may have changed in the meantime.
    for (QLineEdit* e : {edtCodServico, edtNomeServico, edtCodClass, edtNomeClass}) e->clear();
    // A single service is filled in and the cursor moves on to the classification; with none or
    // several the choice is left to the clerk.
    if (TFuncaoGeral::AbreSQL1(kServicos, {edtCodProced->text().trimmed(), competenciaServico()}) == 1) {
        edtCodServico->setText(campo(dmGeral->SDS1, "ID_SERVICO"));
        edtNomeServico->setText(dmGeral->SDS1->FieldByName(S("DESCRICAO"))->AsString());
        FocaControle(edtCodClass);
    } else {
        edtCodServico->selectAll();
    }
}

void TfrmBPAporProfissional::edtCodServicoExit()
{
    edtNomeServico->clear();
    const QString servico = edtCodServico->text().trimmed();
    // A service is optional: btnMaisClick does not ask for one, so an empty field passes without a
    // message.
    if (servico.isEmpty()) return;
    if (TFuncaoGeral::AbreSQL1(S("select DESCRICAO from SERVICO where ID = ?"), {servico}) > 0)
        edtNomeServico->setText(dmGeral->SDS1->FieldByName(S("DESCRICAO"))->AsString());
}

void TfrmBPAporProfissional::spbtnPesqServicoClick()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) return TFuncaoGeral::Mensagem(S("Procedimento não selecionado."));
    const QString escolhido = escolhe(S("Serviços"), S("ID_SERVICO"), S("DESCRICAO"), kServicos, {proced, competenciaServico()},
                                      {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodServico, edtCodClass, escolhido);
}

void TfrmBPAporProfissional::edtCodClassEnter()
{
    // Classifications are listed by service, so without one there is nothing to look up.
    if (edtCodServico->text().trimmed().isEmpty()) return;
    edtCodClass->clear();
    edtNomeClass->clear();
    // The values follow the statement's order: procedure, service, competence. A single match is
    // filled in and the cursor goes on to the age.
    if (TFuncaoGeral::AbreSQL1(kClassificacoes,
                               {edtCodProced->text().trimmed(), edtCodServico->text().trimmed(), competenciaServico()})
        == 1) {
        edtCodClass->setText(campo(dmGeral->SDS1, "ID_CLASSIFICACAO"));
        edtNomeClass->setText(dmGeral->SDS1->FieldByName(S("DESCRICAO"))->AsString());
        FocaControle(edtIdade);
    } else {
        edtCodClass->selectAll();
    }
}

void TfrmBPAporProfissional::edtCodClassExit()
{
    edtNomeClass->clear();
    const QString servico = edtCodServico->text().trimmed();
    const QString classe = edtCodClass->text().trimmed();
    if (servico.isEmpty() || classe.isEmpty()) return;
    // Service and classification are the key together, as in the joins above; the classification
    // code alone does not name a row.
    if (TFuncaoGeral::AbreSQL1(S("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? and ID_CLASSIFICACAO = ?"),
                               {servico, classe})
        > 0)
        edtNomeClass->setText(dmGeral->SDS1->FieldByName(S("DESCRICAO"))->AsString());
}

void TfrmBPAporProfissional::spbtnPesqClassClick()
{
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty()) return TFuncaoGeral::Mensagem(S("Serviço não selecionado."));
    const QString escolhido = escolhe(
        S("Classificação"), S("ID_CLASSIFICACAO"), S("DESCRICAO"), kClassificacoes,
        {edtCodProced->text().trimmed(), servico, competenciaServico()},
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodClass, edtIdade, escolhido);
}

// ---------------------------------------------------------------- age

void TfrmBPAporProfissional::edtIdadeEnter() { edtIdade->selectAll(); }

void TfrmBPAporProfissional::edtIdadeExit()
{
    int idade = 0;
    // Only a number outside the range is refused here. Empty text passes, so the field can be left
    // while blank, and btnMaisClick turns it down at the add.
    if (inteiro(edtIdade->text(), idade) && (idade < 0 || idade > 120))
        TFuncaoGeral::Mensagem(S("Informe uma idade entre 0 e 120 anos."), edtIdade);
}

// ---------------------------------------------------------------- lines

bool TfrmBPAporProfissional::competenciaEncerrada(int linhaCompetencia)
{
    // A set, so ten pending lines of one competence cost a single check.
    QSet<int> competencias;
    if (linhaCompetencia > 0) competencias.insert(linhaCompetencia);
    else if (Competencia() > 0) competencias.insert(Competencia());
    // Every competence a pending line belongs to must still be open.
    if (linhaCompetencia == 0 && cdsBPAProf->Active()) {
        const int comp = cdsBPAProf->FieldByName(S("COMP"))->Index();
        for (const TDeltaRecord& d : cdsBPAProf->Delta()) {
            // A deleted line is judged by its old values, the other changes by their new ones.
            const QVariant v = d.Kind == TUpdateKind::ukDelete ? d.OldValues.value(comp) : d.NewValues.value(comp);
            if (v.toInt() > 0) competencias.insert(v.toInt());
        }
    }
    for (int c : std::as_const(competencias))
        if (TFuncaoLocal::CompetenciaBPAEncerrada(edtCodUnid->text(), QString::number(c), true)) return true;
    // With no competence to ask about, such as an empty field and no pending change, the answer is
    // not closed.
    return false;
}

// Adds one line to the pending list. Checks on the typed values come first, then those that read
// the database, and the first failure ends the add with nothing put in the list.
void TfrmBPAporProfissional::btnMaisClick()
{
    const auto recusa = [](const char* texto, QWidget* foco = nullptr) { TFuncaoGeral::Mensagem(S(texto), foco); };
    if (edtNomeUnid->text().trimmed().isEmpty()) return recusa("Unidade inválida.");
    if (!TFuncaoGeral::DataValida(edtDataBPA->text())) return recusa("Data inválida.", edtDataBPA);
    const QDate data = dataDe(edtDataBPA->text());
    if (!data.isValid()) return recusa("Data inválida.", edtDataBPA);
    if (Competencia() == 0) return recusa("Competência inválida.", edtCompet);
    // The names are tested rather than the codes: the Exit handlers empty a name when its code is
    // refused, so this catches a refused code still standing in its field.
    if (edtNomeServ->text().trimmed().isEmpty()) return recusa("Funcionario inválido.", edtCodServ);
    if (edtNomCBO->text().trimmed().isEmpty()) return recusa("C.B.O. inválido.", edtCodCBO);
    if (edtNomProced->text().trimmed().isEmpty()) return recusa("Procedimento inválido.", edtCodProced);
    int idade = 0, quantidade = 0;
    if (edtIdade->text().trimmed().isEmpty()) return recusa("Idade inválida.", edtIdade);
    if (edtQuantid->text().trimmed().isEmpty()) return recusa("Quantidade inválida.", edtQuantid);
    // Pasted values meet the edits' limits here as well.
    if (!inteiro(edtIdade->text(), idade) || idade < 0 || idade > 120)
        return recusa("Informe uma idade entre 0 e 120 anos.", edtIdade);
    // Zero is refused along with text that is no number.
    if (!inteiro(edtQuantid->text(), quantidade) || quantidade < 1) return recusa("Quantidade inválida.", edtQuantid);
    const QString unidade = edtCodUnid->text().trimmed();
    const qint64 profissional = edtCodServ->text().trimmed().toLongLong();
    const QString cbo = edtCodCBO->text().trimmed();
    const QString proced = edtCodProced->text().trimmed();
    if (TFuncaoGeral::AbreSQL1(S("select first 1 CODFUNC from FUNCESP where CODFUNC = ? and UNID = ?"),
                               {profissional, unidade.toInt()})
        == 0)
        return recusa("Este servidor não pertence a esta unidadde.", edtCodServ);
    if (TFuncaoGeral::AbreSQL1(S("select PROCEDNOVO from PROCEDREGISTRO where PROCEDNOVO = ? and REGISTRO = '01'"), {proced})
        == 0)
        return recusa("Este procedimento não pertence ao BPA Consolidado.", edtCodProced);
    if (competenciaEncerrada(Competencia())) return;
    // The pair as it stands now, whatever was typed after the fields were left.
    if (!TFuncaoLocal::ValidaCBOProcedimento(cbo, proced, QString(), false)) return;
    // This window has no field for the sex, so the last argument goes in empty.
    if (!TFuncaoLocal::ValidaIdadeSexoProcedimento(proced, QString::number(idade), QString())) return;
    // Date and competence are matched against each other only when this setting is S. A refusal
    // arrives as an EAbort and ends the add.
    if (TFuncaoConfig::LeConfigAux(S("Data_da_Competencia"), S("F")) == QLatin1String("S")) {
        try {
            TFuncaoGeral::ValidaDataCompetencia(edtDataBPA, edtCompet);
        } catch (const EAbort&) {
            return;
        }
    }
    // Opens the list if no load has done so yet, so the new line joins those read for this
    // professional.
    if (!cdsBPAProf->Active()) CarregaLinhasProfissional();
    TLinhasBPAProf::Linha l;
    l.unidade = unidade.toInt();
    l.data = data;
    l.competencia = Competencia();
    l.profissional = profissional;
    l.nomeProfissional = edtNomeServ->text();
    l.cbo = cbo;
    l.procedimento = proced;
    l.nomeProcedimento = edtNomProced->text();
    l.idade = idade;
    l.quantidade = quantidade;
    l.usuario = dmGeral->CodigoUsuario.trimmed().toLongLong();
    l.servico = edtCodServico->text();
    l.descricaoServico = edtNomeServico->text();
    l.classificacao = edtCodClass->text();
    l.descricaoClassificacao = edtNomeClass->text();
    try {
        cdsBPAProf->Acrescenta(l);
    } catch (const DbError& e) {
        // Returns before the clearing below, so the typed values are still there for another try.
        return TFuncaoGeral::Mensagem(S("Falha ao incluir a linha: ") + e.message());
    }
    // Only age and quantity are emptied and the cursor goes back to the age: the same procedure
    // for ages 30, 31 and 32 takes just two numbers a line.
    edtIdade->clear();
    edtQuantid->clear();
    AtualizaTotais();
    FocaControle(edtIdade);
}

void TfrmBPAporProfissional::btnMenosClick()
{
    if (!cdsBPAProf->Active() || cdsBPAProf->IsEmpty()) return;
    const QModelIndex atual = grdBPAProf->selectionModel()->currentIndex();
    // The removal is meant for the row marked in the grid, so the list is put on that record
    // first.
    if (atual.isValid()) cdsBPAProf->SetRecNo(atual.row() + 1);
    // Read and cleared in one step ahead of the checks, so a removal that stops below does not
    // leave the next one without its question.
    const bool semPergunta = std::exchange(m_removeSemPergunta, false);
    // The line's own competence decides, not the typed one, which may have been changed since the
    // line was added.
    if (competenciaEncerrada(cdsBPAProf->FieldByName(S("COMP"))->AsInteger())) return;
    if (!semPergunta
        && Dialogs::message(TMsgIcon::Warning, S("Excluir"), S("Excluir este item ?"), mbYes | mbNo) != mbYes)
        return;
    cdsBPAProf->Delete();
    AtualizaTotais();
}

// A line is corrected by taking it out and adding it again: its values go back to the edits, the
// line is removed, and btnMaisClick puts in the corrected one.
void TfrmBPAporProfissional::grdBPAProfDblClick()
{
    if (!cdsBPAProf->Active() || cdsBPAProf->IsEmpty()) return;
    // Each add empties age and quantity, so text in either means an entry that was not added yet
    // and would be overwritten.
    if (!edtIdade->text().trimmed().isEmpty() || !edtQuantid->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Atenção. Outro procedimento já aguardando inclusão."));
    const QModelIndex atual = grdBPAProf->selectionModel()->currentIndex();
    if (atual.isValid()) cdsBPAProf->SetRecNo(atual.row() + 1);
    TClientDataSet* ds = cdsBPAProf;
    edtCodUnid->setText(campo(ds, "UNID"));
    edtDataBPA->setText(ds->FieldByName(S("DATA"))->AsDate().toString(S("dd/MM/yyyy")));
    edtCodServ->setText(campo(ds, "FUNC"));
    edtNomeServ->setText(ds->FieldByName(S("NOMEMED"))->AsString());
    edtCodCBO->setText(campo(ds, "CBO"));
    // Setting text from code raises no focus event, so the handler is called directly. It is
    // needed for the CBO because that is the one name not read from the line.
    edtCodCBOExit();
    edtCodProced->setText(campo(ds, "PROCED"));
    edtNomProced->setText(ds->FieldByName(S("NOMEPRO"))->AsString());
    edtIdade->setText(campo(ds, "IDADE"));
    edtQuantid->setText(campo(ds, "QTD"));
    edtCodServico->setText(campo(ds, "ID_SERVICO"));
    edtNomeServico->setText(ds->FieldByName(S("DESCR_SERVICO"))->AsString());
    edtCodClass->setText(campo(ds, "ID_CLASSIFICACAO"));
    edtNomeClass->setText(ds->FieldByName(S("DESCR_CLASS"))->AsString());
    // Set right before the click, which runs btnMenosClick before it returns; that method uses the
    // flag up, so the question is skipped for this removal alone.
    m_removeSemPergunta = true;
    btnMenos->click();
}

// ---------------------------------------------------------------- save

void TfrmBPAporProfissional::btnGravaClick()
{
    if (TFuncaoConfig::LeConfigAux(S("Data_da_Competencia"), S("F")) == QLatin1String("S")) {
        try {
            TFuncaoGeral::ValidaDataCompetencia(edtDataBPA, edtCompet);
        } catch (const EAbort&) {
            m_gravacaoFalhou = true;
            return;
        }
    }
    // The edits are emptied only after lines were written; with nothing pending, or after a
    // failure, what is typed stays.
    if (SalvaPendencias(false)) LimpaCampos();
    FocaControle(edtDataBPA);
}

// Returns true only when lines were written. False covers nothing pending, a closed competence, a
// No and a failure. Of these only the failure sets m_gravacaoFalhou, so a caller that must tell
// them apart clears the flag before the call and reads it after.
bool TfrmBPAporProfissional::SalvaPendencias(bool Pergunta)
{
    if (!cdsBPAProf->Active() || cdsBPAProf->ChangeCount() == 0) return false;
    // Lines of a closed competence can never be saved: closing or another
    // professional lets them go.
    if (competenciaEncerrada()) return false;
    // Asked only after the competence check, so nobody is asked to save lines that would then be
    // turned down for a closed competence.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, S("Morvexa"), S("Deseja salvar o registro?"), mbYes | mbNo) != mbYes)
        return false;
    if (cdsBPAProf->Grava() != 0) {
        // The window's reconcile handler reported the refusal already, unless it came as an error.
        m_gravacaoFalhou = true;
        if (!cdsBPAProf->UltimoErro.isEmpty())
            TFuncaoGeral::Mensagem(S("Os procedimentos não foram gravados; continuam pendentes.\r\n\r\nMensagem: ")
                                   + cdsBPAProf->UltimoErro);
        return false;
    }
    // Named after the professional whose lines these are, also when another one was just typed.
    const QString nome = m_nomeCarregado.isEmpty() ? edtNomeServ->text().trimmed() : m_nomeCarregado;
    // Must follow the line that takes nome, since the load overwrites m_nomeCarregado with the
    // name now in the edit.
    CarregaLinhasProfissional();
    TFuncaoGeral::Mensagem(S("Procedimentos do Profissional ") + nome + S(" foram gravados"));
    return true;
}

void TfrmBPAporProfissional::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    // Cleared so that only a failure during this close keeps the window; a No or a closed
    // competence lets it close.
    m_gravacaoFalhou = false;
    SalvaPendencias(true);
    // A save that was asked for and failed keeps the window and its lines.
    if (m_gravacaoFalhou) {
        Action = caNone;
        return;
    }
    // An MDI child is freed on closing; for another style Action keeps the value it came with.
    if (FormStyle == fsMDIChild) Action = caFree;
}

// ---------------------------------------------------------------- listing, locate, close

void TfrmBPAporProfissional::btnRelatorioClick()
{
    if (edtCodUnid->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Unidade inválida."));
    if (semTexto(edtDataBPA)) return TFuncaoGeral::Mensagem(S("Data inválida."));
    // A local object with its own dataset: it reads its lines by its own statement, is not handed
    // the pending ones in cdsBPAProf, and is gone when this method returns.
    TfrmRel_BPAProfiss_Det listagem(this);
    listagem.sdsBPA->CommandText = TfrmRel_BPAProfiss_Det::SQL();
    // Bound by position: unit first, then competence.
    listagem.sdsBPA->SetParams({edtCodUnid->text().trimmed().toInt(), Competencia()});
    try {
        listagem.sdsBPA->Open();
    } catch (const DbError& e) {
        return TFuncaoGeral::Mensagem(S("Falha ao ler as linhas do BPA: ") + e.message());
    }
    listagem.qrlUnidade->Text = S("Unidade: ") + edtCodUnid->text().trimmed() + S("  ") + edtNomeUnid->text().trimmed();
    listagem.qrlData->Text = S("Data: ") + edtDataBPA->text();
    listagem.qrlCompetencia->Text = S("Competência: ") + edtCompet->text();
    // Counts the rows of the listing's dataset, so it has to come after Open.
    listagem.qrlContagem->Text = S("Contagem: ") + QString::number(listagem.sdsBPA->RecordCount());
    TFuncaoConfig::VisualizaRelatorio(listagem.qrpRelatorio, listagem.sdsBPA);
}

void TfrmBPAporProfissional::btnLocalizaClick()
{
    if (!cdsBPAProf->Active()) return TFuncaoGeral::Mensagem(S("Sem dados para procurar."));
    // The window is named by text, so the compiler does not catch a change of that name.
    TFuncaoConfig::AbreForm(S("frmLocalizaBPAProf"), 0, 0, 0);
}

void TfrmBPAporProfissional::btnFecharClick() { fechaJanela(); }
