/*
 * Keeps the daily BPA lines of one unit and competence: they are typed, checked, added, deleted
 * and listed here. The event filter drives the form, running an enter or exit handler as the focus
 * moves from competence to CBO, procedure, service, classification, age and quantity. Those
 * handlers fill the read-only description edits, which btnMaisClick later reads as proof that a
 * code was accepted. Most lookups share dmGeral->SDS1, so a result must be read before the next
 * query or focus change. After each successful change CarregaLinhas reloads the grid and its
 * total.
 */
#include "UDigitBPAData.h"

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
#include "UPesq_Generica.h"
#include "UqrBPAporData.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmDigitBPAData);

namespace {

// COD is selected although the grid does not show it: btnMenosClick needs it to delete exactly the
// chosen line.
const QString kLinhas = QStringLiteral(
    "select COD, DATAPRO, CBOMED, PROCED, IDADE, QTD, ID_SERVICO, ID_CLASSIFICACAO from BPADATA "
    " where UNID = ? and COMP = ? order by DATAPRO, CBOMED, PROCED, IDADE, ID_SERVICO, ID_CLASSIFICACAO");

// One statement adds the typed quantity to the equal line or inserts it; the
// unique key on the combination keeps two workstations from storing it twice.
const QString kGravaLinha = QStringLiteral(
    "merge into BPADATA d using (select cast(? as integer) UNID, cast(? as date) DATAPRO, cast(? as varchar(6)) CBOMED, "
    " cast(? as varchar(10)) PROCED, cast(? as smallint) IDADE, cast(? as smallint) QTD, cast(? as varchar(6)) COMP, "
    " cast(? as bigint) USUARIO_COD, cast(? as varchar(4)) ID_SERVICO, cast(? as varchar(4)) ID_CLASSIFICACAO "
    " from rdb$database) s "
    " on d.UNID = s.UNID and d.COMP = s.COMP and d.DATAPRO = s.DATAPRO and d.CBOMED = s.CBOMED and d.PROCED = s.PROCED "
    " and d.IDADE = s.IDADE and d.ID_SERVICO = s.ID_SERVICO and d.ID_CLASSIFICACAO = s.ID_CLASSIFICACAO "
    " when matched then update set QTD = d.QTD + s.QTD "
    " when not matched then insert (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP, USUARIO_COD, ID_SERVICO, "
    " ID_CLASSIFICACAO) values (s.UNID, s.DATAPRO, s.CBOMED, s.PROCED, s.IDADE, s.QTD, s.COMP, s.USUARIO_COD, "
    " s.ID_SERVICO, s.ID_CLASSIFICACAO)");

// Offers the active services tied to a procedure in one competence of the table. The distinct
// matters because edtCodServicoEnter counts the rows: a service with three classifications must
// count as one.
const QString kServicos = QStringLiteral(
    "select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
    " inner join SERVICO s on s.ID = psc.ID_SERVICO "
    " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO");

// The join uses service and classification together, since a classification code has a meaning
// only within its service.
const QString kClassificacoes = QStringLiteral(
    "select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
    " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO "
    " where psc.ID_PROCEDNOVO = ? and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? order by psc.ID_CLASSIFICACAO");

// The masked edits give back their separators when nothing was typed.
bool semTexto(const QLineEdit* e)
{
    // An untouched date mask returns just its two slashes, so isEmpty on the raw text would call
    // it filled.
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// Returns an invalid date for a partial entry or an impossible day such as 31/02/2024, so callers
// test isValid and need no separate format check.
QDate dataDe(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// On failure valor becomes 0, which is also a real age; callers must therefore look at the
// returned flag. A leading minus is accepted, so the range has to be tested separately.
bool inteiro(const QString& texto, int& valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// The lookups take their codes as bound values.
QString escolhe(const QString& nome, const QString& campoChave, const QString& campoFiltro, const QString& sql,
                const std::initializer_list<std::tuple<const char*, const char*, const char*, int>>& colunas,
                const QVariantList& parametros = {})
{
    TfrmPesq_Generica pesquisa;
    pesquisa.Parametros = parametros;
    for (const auto& [campo, titulo, alinhamento, largura] : colunas)
        pesquisa.AdicionaColuna(QString::fromUtf8(campo), QString::fromUtf8(titulo), QString::fromUtf8(alinhamento), largura);
    // A failed query is reported here and comes back as an empty string, the same as no choice, so
    // callers have one case to handle and leave their edits unchanged.
    try {
        return pesquisa.Pesquisa(nome, campoChave, campoFiltro, sql, false);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Falha na pesquisa de ") + nome + QStringLiteral(": ") + e.message());
        return QString();
    }
}

// Turns a code with separators into its bare digits, for example 03.01 into 0301. A text without
// digits gives an empty string, which the service and classification lookups refuse.
QString soDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

} // namespace

TfrmDigitBPAData::TfrmDigitBPAData(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmDigitBPAData"));
    setWindowTitle(QStringLiteral("Digitação BPA por Data"));
    // The dataset must exist before montaTela, which builds the grid's model on it, and conecta
    // comes last because it uses the widgets that montaTela creates.
    cdsBPAData = new TClientDataSet(this, QStringLiteral("cdsBPAData"));
    cdsBPAData->CommandText = kLinhas;
    if (dmConexao) cdsBPAData->SetConnection(&dmConexao->SQLConexao);
    montaTela();
    conecta();
}

void TfrmDigitBPAData::montaTela()
{
    // Takes the member pointer by reference, so one call both creates the edit and assigns it. A
    // width of 0 means no limit, and read-only edits also leave the tab order.
    auto edit = [this](QLineEdit*& e, const char* nome, int largura, bool leitura = false) {
        e = componente<QLineEdit>(this, nome);
        if (largura > 0) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        if (leitura) e->setFocusPolicy(Qt::NoFocus);
    };
    auto pesquisa = [this](QToolButton*& b, const char* nome) {
        b = botao<QToolButton>(this, nome, QStringLiteral("..."));
        // A lookup button without focus leaves it in the edit when clicked. Otherwise the click
        // would first run the exit handler, and leaving the CBO, for one, clears the procedure.
        b->setFocusPolicy(Qt::NoFocus);
    };
    edit(edtCodUnid, "edtCodUnid", 70, true);
    edit(Edit1, "Edit1", 0, true);
    Edit1->setAccessibleName(QStringLiteral("Nome da unidade"));
    edit(MaskEdit1, "MaskEdit1", 100);
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    edit(edtCompet, "edtCompet", 80);
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    pesquisa(sbtCompetencia, "sbtCompetencia");
    edit(Edit2, "Edit2", 100, true);
    edit(edtCodCBO, "edtCodCBO", 80);
    // The maximum lengths of the codes match the casts in kGravaLinha: 6 for the CBO, 10 for the
    // procedure, 4 for service and classification. Raising one here means raising the cast and
    // checking the column as well.
    edtCodCBO->setMaxLength(6);
    pesquisa(spbtnPesqCBO, "spbtnPesqCBO");
    edit(Edit3, "Edit3", 0, true);
    edit(edtCodProced, "edtCodProced", 110);
    edtCodProced->setMaxLength(10);
    pesquisa(sbtPesqProced, "sbtPesqProced");
    edit(Edit4, "Edit4", 0, true);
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
    edit(edtQuant, "edtQuant", 60);
    // Four digits limit one typed quantity to 9999, which fits the smallint that the merge casts
    // it to.
    edtQuant->setMaxLength(4);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));

    dbgrdBPAData = componente<QTableView>(this, "dbgrdBPAData");
    // The model shows the records in dataset order, and btnMenosClick depends on this when it
    // turns a grid row into a record number.
    m_modelo = new TDataSetModel(cdsBPAData, this);
    m_modelo->SetColumns({QStringLiteral("DATAPRO"), QStringLiteral("CBOMED"), QStringLiteral("PROCED"), QStringLiteral("IDADE"),
                          QStringLiteral("QTD"), QStringLiteral("ID_SERVICO"), QStringLiteral("ID_CLASSIFICACAO")},
                         {QStringLiteral("Data"), QStringLiteral("CBO"), QStringLiteral("Procedimento"), QStringLiteral("Idade"),
                          QStringLiteral("Quantidade"), QStringLiteral("Id Serviço"), QStringLiteral("Id Classif.")});
    dbgrdBPAData->setModel(m_modelo);
    dbgrdBPAData->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdBPAData->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; changes go through the add and delete buttons, where the
    // checks for a closed competence are.
    dbgrdBPAData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdBPAData->verticalHeader()->hide();
    dbgrdBPAData->horizontalHeader()->setStretchLastSection(true);
    Label8 = componente<QLabel>(this, "Label8");
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Relatório"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    int linha = 0;
    // Each call fills one grid row and advances linha, which is captured by reference, so the
    // order of the calls below is the order on the screen.
    auto poe = [&](const QString& texto, QLineEdit* codigo, QToolButton* botaoPesquisa, QLineEdit* nome) {
        grade->addWidget(rotulo(texto, codigo, this), linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(codigo);
        if (botaoPesquisa) h->addWidget(botaoPesquisa);
        if (nome) h->addWidget(nome, 1);
        else h->addStretch();
        grade->addLayout(h, linha++, 1);
    };
    poe(QStringLiteral("Unidade:"), edtCodUnid, nullptr, Edit1);
    poe(QStringLiteral("Data Proced:"), MaskEdit1, nullptr, nullptr);
    poe(QStringLiteral("Competência:"), edtCompet, sbtCompetencia, nullptr);
    poe(QStringLiteral("Status:"), Edit2, nullptr, nullptr);
    poe(QStringLiteral("CBO:"), edtCodCBO, spbtnPesqCBO, Edit3);
    poe(QStringLiteral("Procedimento:"), edtCodProced, sbtPesqProced, Edit4);
    poe(QStringLiteral("Serviço:"), edtCodServico, spbtnPesqServico, edtNomeServico);
    poe(QStringLiteral("Classif:"), edtCodClass, spbtnPesqClass, edtNomeClass);
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(rotulo(QStringLiteral("Idade:"), edtIdade, this));
    numeros->addWidget(edtIdade);
    numeros->addWidget(rotulo(QStringLiteral("Quantidade:"), edtQuant, this));
    numeros->addWidget(edtQuant);
    numeros->addWidget(btnMais);
    numeros->addWidget(btnMenos);
    numeros->addStretch();
    grade->addLayout(numeros, linha++, 1);
    auto* grupo = new QGroupBox(QStringLiteral("Quantidade"), this);
    (new QHBoxLayout(grupo))->addWidget(Label8);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(dbgrdBPAData, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(grupo);
    rodape->addStretch();
    rodape->addWidget(Button1);
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);
}

void TfrmDigitBPAData::conecta()
{
    // The list holds the edits that can be typed in. A new input edit has to be added here, or its
    // enter and exit handlers in eventFilter will not be reached through this form's own filter.
    for (QLineEdit* e : {MaskEdit1, edtCompet, edtCodCBO, edtCodProced, edtCodServico, edtCodClass, edtIdade, edtQuant})
        e->installEventFilter(this);
    connect(sbtCompetencia, &QToolButton::clicked, this, &TfrmDigitBPAData::sbtCompetenciaClick);
    connect(spbtnPesqCBO, &QToolButton::clicked, this, &TfrmDigitBPAData::spbtnPesqCBOClick);
    connect(sbtPesqProced, &QToolButton::clicked, this, &TfrmDigitBPAData::sbtPesqProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmDigitBPAData::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmDigitBPAData::spbtnPesqClassClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmDigitBPAData::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmDigitBPAData::btnMenosClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmDigitBPAData::Button1Click);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmDigitBPAData::btnFecharClick);
}

bool TfrmDigitBPAData::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F2 presses the lookup button that belongs to the edit. In an edit without one, such as
        // the age, the key goes on as usual.
        if (k->key() == Qt::Key_F2) {
            QToolButton* b = e == edtCompet      ? sbtCompetencia
                : e == edtCodCBO                 ? spbtnPesqCBO
                : e == edtCodProced              ? sbtPesqProced
                : e == edtCodServico             ? spbtnPesqServico
                : e == edtCodClass               ? spbtnPesqClass
                                                 : nullptr;
            if (b) {
                b->click();
                return true;
            }
        }
        // Its code, date and number edits take digits alone; the CBO and any
        // other edit the base form watches take any character.
        const bool digitos = e == MaskEdit1 || e == edtCompet || e == edtCodProced || e == edtCodServico || e == edtCodClass
            || e == edtIdade || e == edtQuant;
        const QString t = k->text();
        // Only printable characters are tested, so Backspace, Tab and the arrows pass. A typed
        // letter or minus sign is swallowed, but pasted text does not come as a printable key
        // press, hence the range checks in btnMaisClick.
        if (digitos && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (e && event->type() == QEvent::FocusIn) {
        if (e == edtCompet) edtCompetEnter();
        else if (e == edtCodServico) edtCodServicoEnter();
        else if (e == edtCodClass) edtCodClassEnter();
    } else if (e && event->type() == QEvent::FocusOut) {
        // Exit handlers query the database. Their exceptions end here, because Qt does not support
        // exceptions that leave an event handler; an abort ends silently, a database error is
        // shown.
        try {
            if (e == MaskEdit1) MaskEdit1Exit();
            else if (e == edtCompet) edtCompetExit();
            else if (e == edtCodCBO) edtCodCBOExit();
            else if (e == edtCodProced) edtCodProcedExit();
            else if (e == edtCodServico) edtCodServicoExit();
            else if (e == edtCodClass) edtCodClassExit();
            else if (e == edtIdade) edtIdadeExit();
            else if (e == edtQuant) edtQuantExit();
        } catch (const EAbort&) {
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(e.message());
        }
    }
    // Focus events reach the base form as well, even when a handler above has shown a message.
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmDigitBPAData::FormShow(QObject* Sender)
{
    try {
        // An aggregate without grouping returns one row even from an empty table, so reading the
        // first field is valid; its value is then null and leads to the fallback below.
        TFuncaoGeral::AbreSQL1(QStringLiteral("select max(COMPETENCIA) from PROCEDNOVO_SERV_CLAS"));
        m_ultimaCompetenciaTabela = dmGeral->SDS1->Fields().at(0)->AsString().trimmed();
    } catch (const std::exception&) {
        m_ultimaCompetenciaTabela.clear();
    }
    // With no competence in the table, or after a failed query, the current month stands in, so
    // the service queries have a yyyyMM value to compare with.
    if (m_ultimaCompetenciaTabela.isEmpty()) m_ultimaCompetenciaTabela = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // This is the starting choice; edtCompetExit replaces it once the typed competence is known to
    // have rows in the table.
    m_competenciaServico = m_ultimaCompetenciaTabela;
    TfrmCustomBase::FormShow(Sender);
    MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtCodUnid->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    Edit1->setText(dmConexao ? dmConexao->NomeUnidade : QString());
}

void TfrmDigitBPAData::MaskEdit1Exit()
{
    // An incomplete date is not reported here. btnMaisClick refuses it when the line is added.
    const QDate d = dataDe(MaskEdit1->text());
    if (d.isValid() && d > dmGeral->DataSessao)
        TFuncaoGeral::Mensagem(QStringLiteral("Data do procedimento maior que hoje"), MaskEdit1);
}

void TfrmDigitBPAData::edtCompetEnter()
{
    // Proposes the month of the procedure date, so 15/03/2024 gives 03/2024. A competence already
    // typed is kept.
    if (!semTexto(edtCompet)) return;
    const QDate d = dataDe(MaskEdit1->text());
    if (d.isValid()) edtCompet->setText(d.toString(QStringLiteral("MM/yyyy")));
}

// Converts the typed 03/2024 into 202403, the form used in the database, whose text order is also
// the order in time. The result is empty when the month is missing or impossible, and
// competenciaValida is built on that.
QString TfrmDigitBPAData::Competencia() const
{
    const QDate d = dataDe(QStringLiteral("01/") + edtCompet->text());
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}

bool TfrmDigitBPAData::competenciaValida() const { return !Competencia().isEmpty(); }

void TfrmDigitBPAData::edtCompetExit()
{
    if (semTexto(edtCompet)) return;
    if (!competenciaValida()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompet);
        return;
    }
    const QDate limite = TFuncaoGeral::MesSeguinte(dmGeral->DataSessao);
    const QDate digitada = dataDe(QStringLiteral("01/") + edtCompet->text());
    // Both sides are the first day of their month, so the comparison is by month and the limit
    // month itself is still accepted.
    if (digitada > QDate(limite.year(), limite.month(), 1))
        TFuncaoGeral::Mensagem(QStringLiteral("Competência não pode ser superior a ") + limite.toString(QStringLiteral("MM/yyyy")),
                               edtCompet);
    AtualizaStatus();
    const QString comp = Competencia();
    int linhas = 0;
    try {
        // Asks just for one row, since the question is whether the table knows this competence at
        // all. A failed query counts as no.
        linhas = TFuncaoGeral::AbreSQL1(QStringLiteral("select first 1 COMPETENCIA from PROCEDNOVO_SERV_CLAS where COMPETENCIA = ?"),
                                        {comp});
    } catch (const std::exception&) {
        linhas = 0;
    }
    // Services are looked up in the typed competence when the table has it, otherwise in the
    // latest one loaded, so a month newer than the table still offers services.
    m_competenciaServico = linhas > 0 ? comp : m_ultimaCompetenciaTabela;
}

void TfrmDigitBPAData::AtualizaStatus()
{
    // Without a unit name or a valid competence there is nothing to look up, so neither status nor
    // list is touched.
    if (Edit1->text().trimmed().isEmpty() || !competenciaValida()) return;
    const bool fechada = TFuncaoLocal::CompetenciaBPAEncerrada(edtCodUnid->text(), Competencia(), true);
    Edit2->setText(fechada ? QStringLiteral("Encerrada") : QStringLiteral("Aberta"));
    CarregaLinhas();
}

// The status edit is the one place where the closed state is kept. This test compares its text, so
// rewording the status in AtualizaStatus without changing it here would unlock adding and deleting
// in closed competences.
bool TfrmDigitBPAData::encerrada() const { return Edit2->text().trimmed().toUpper() == QLatin1String("ENCERRADA"); }

void TfrmDigitBPAData::CarregaLinhas()
{
    // The dataset is closed first, so that Open runs the query again with the new unit and
    // competence instead of keeping the old rows.
    cdsBPAData->Close();
    cdsBPAData->SetParams({edtCodUnid->text().trimmed().toInt(), Competencia()});
    int total = 0;
    try {
        cdsBPAData->Open();
        // The total comes from a second query, so the cursor of the list does not have to walk
        // through the rows.
        TFuncaoGeral::AbreSQL2(QStringLiteral("select sum(QTD) from BPADATA where UNID = ? and COMP = ?"),
                               {edtCodUnid->text().trimmed().toInt(), Competencia()});
        total = dmGeral->SDS2->Fields().at(0)->AsInteger();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Falha ao ler as linhas do BPA: ") + e.message());
    }
    // The label goes blank when the list is empty or could not be opened, so an old total does not
    // remain beside an empty grid.
    Label8->setText(cdsBPAData->Active() && !cdsBPAData->IsEmpty() ? QString::number(total) : QString());
}

void TfrmDigitBPAData::edtCodCBOExit()
{
    // Leaving the CBO discards the procedure too, because a procedure is checked against its CBO
    // and the pair may no longer fit. This happens even if the code was not changed.
    Edit3->clear();
    edtCodProced->clear();
    Edit4->clear();
    const QString cbo = edtCodCBO->text().trimmed();
    if (cbo.isEmpty()) return;
    // An unknown code gives no message here, but the description stays empty and btnMaisClick
    // refuses the line because of it.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select DESCRICAO, ATIVO from CBO where CODIGO = ?"), {cbo}) == 0) return;
    // An inactive occupation is shown but never taken by the add.
    if (dmGeral->SDS1->FieldByName(QStringLiteral("ATIVO"))->AsString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("C.B.O. inativo. Não será aceito"));
        return;
    }
    // A filled description marks the CBO as accepted. It is written last, after the tests for an
    // unknown and an inactive code.
    Edit3->setText(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

bool TfrmDigitBPAData::VerificaProcedimento()
{
    // The name is cleared first and written again after both checks have passed, so an empty Edit4
    // means that the procedure was not accepted.
    Edit4->clear();
    const QString proced = edtCodProced->text().trimmed();
    // An empty code is no error while moving through the form; the add button is where a procedure
    // becomes required.
    if (proced.isEmpty()) return true;
    if (!TFuncaoLocal::ValidaCBOProcedimento(edtCodCBO->text().trimmed(), proced, QString(), false)) {
        FocaControle(edtCodProced);
        return false;
    }
    // The helper's text is placed between from and where, so it has to be a join on p.codigo. The
    // bound procedure belongs to the where clause at the end.
    const QString sql = QStringLiteral("select p.NOME from PROCEDNOVO p ")
        + TFuncaoLocal::SQLInstrumentoRegistro(QStringLiteral("p.codigo"), true, false)
        + QStringLiteral(" where p.CODIGO = ? and p.ATIVO = 'S'");
    if (TFuncaoGeral::AbreSQL1(sql, {proced}) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Esse procedimento não é de registro consolidado ou está inativo."), edtCodProced);
        return false;
    }
    Edit4->setText(dmGeral->SDS1->FieldByName(QStringLiteral("NOME"))->AsString());
    // Moving on to the service sets off edtCodServicoEnter, which looks up the services of this
    // procedure. The name must be read from SDS1 before that, since the lookup reuses the dataset.
    FocaControle(edtCodServico);
    return true;
}

void TfrmDigitBPAData::edtCodProcedExit()
{
    // The check comes first because it reads its result from SDS1 itself. The complexity test then
    // runs for a code that is not empty, whether or not it was accepted.
    const bool aceito = VerificaProcedimento();
    if (!edtCodProced->text().trimmed().isEmpty())
        TFuncaoLocal::VerificaComplexidade(edtCodUnid->text().trimmed().toInt(), edtCodProced->text().trimmed());
    (void)aceito;
}

int TfrmDigitBPAData::listaServicos()
{
    // Returns the number of rows and leaves them in dmGeral->SDS1, where the caller reads the
    // first one. Another AbreSQL1 in between would replace them.
    return TFuncaoGeral::AbreSQL1(kServicos, {edtCodProced->text().trimmed(), m_competenciaServico});
}

int TfrmDigitBPAData::listaClassificacoes()
{
    return TFuncaoGeral::AbreSQL1(kClassificacoes,
                                  {edtCodProced->text().trimmed(), edtCodServico->text().trimmed(), m_competenciaServico});
}

void TfrmDigitBPAData::edtCodServicoEnter()
{
    if (edtCodProced->text().trimmed().isEmpty()) return;
    // Entering the service starts the choice again: service and classification are both cleared,
    // since the old classification belongs to the old service.
    for (QLineEdit* e : {edtCodServico, edtNomeServico, edtCodClass, edtNomeClass}) e->clear();
    // With a single possible service the form fills it in and moves on. With none or several the
    // user stays in the edit and can type or press F2.
    if (listaServicos() == 1) {
        edtCodServico->setText(dmGeral->SDS1->FieldByName(QStringLiteral("ID_SERVICO"))->AsString().trimmed());
        edtNomeServico->setText(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // The focus moves last. It runs edtCodServicoExit, which reads the code just set and
        // reuses SDS1, so both fields must have been copied by then.
        FocaControle(edtCodClass);
    } else {
        edtCodServico->selectAll();
    }
}

void TfrmDigitBPAData::edtCodServicoExit()
{
    edtNomeServico->clear();
    const QString servico = edtCodServico->text().trimmed();
    // An empty service is accepted here without a message, and its name simply stays blank.
    if (servico.isEmpty()) return;
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select DESCRICAO from SERVICO where ID = ?"), {servico}) > 0)
        edtNomeServico->setText(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TfrmDigitBPAData::edtCodClassEnter()
{
    // Classifications exist only under a service, so without one there is nothing to propose and
    // the edit is left alone.
    if (edtCodServico->text().trimmed().isEmpty()) return;
    edtCodClass->clear();
    edtNomeClass->clear();
    // Works like the service: one possible classification is filled in and the focus goes on to
    // the age, while none or several leave the choice to the user.
    if (listaClassificacoes() == 1) {
        edtCodClass->setText(dmGeral->SDS1->FieldByName(QStringLiteral("ID_CLASSIFICACAO"))->AsString().trimmed());
        edtNomeClass->setText(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        FocaControle(edtIdade);
    } else {
        edtCodClass->selectAll();
    }
}

void TfrmDigitBPAData::edtCodClassExit()
{
    edtNomeClass->clear();
    const QString servico = edtCodServico->text().trimmed();
    const QString classe = edtCodClass->text().trimmed();
    // Both codes are needed, because the same classification code can appear under different
    // services with another description.
    if (servico.isEmpty() || classe.isEmpty()) return;
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? and ID_CLASSIFICACAO = ?"),
                               {servico, classe})
        > 0)
        edtNomeClass->setText(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TfrmDigitBPAData::edtIdadeExit()
{
    int idade = 0;
    // Text that is not a number passes here and is refused when the line is added. The accepted
    // range is 0 to 110, so 110 passes and 111 gives the message.
    if (!inteiro(edtIdade->text(), idade)) return;
    if (idade < 0) TFuncaoGeral::Mensagem(QStringLiteral("Idade menor que 0"), edtIdade);
    else if (idade > 110) TFuncaoGeral::Mensagem(QStringLiteral("Idade maior que a idade máxima permitida"), edtIdade);
}

void TfrmDigitBPAData::edtQuantExit()
{
    int quantidade = 0;
    // An empty quantity is ignored while moving through the form; a typed 0 is reported.
    if (inteiro(edtQuant->text(), quantidade) && quantidade < 1)
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade menor que 1"), edtQuant);
}

void TfrmDigitBPAData::sbtCompetenciaClick()
{
    if (edtCodUnid->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Você deve escolher primeiro uma Unidade."));
        return;
    }
    // The session date sets the reference month, with the computer's date as a fallback when it is
    // not valid.
    const QDate hoje = dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    // The list goes back one year: in March 2024 the limit is 202303. The month is padded to two
    // digits because COMP is compared as text, and 20233 would sort after 202312.
    const QString desde = QString::number(hoje.year() - 1) + QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0'));
    const int unidade = edtCodUnid->text().trimmed().toInt();
    const QString escolhida = escolhe(
        QStringLiteral("Competência"), QStringLiteral("Competencia"), QStringLiteral("Competencia"),
        QStringLiteral("select distinct substring(COMP from 5 for 2) || '/' || substring(COMP from 1 for 4) as Competencia, COMP "
                       " from BPADATA where UNID = ? and COMP >= ? order by COMP desc"),
        {{"Competencia", "Compet.", "C", 60}}, {unidade, desde});
    if (escolhida.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCompet, edtCodCBO, escolhida);
}

void TfrmDigitBPAData::spbtnPesqCBOClick()
{
    const QString escolhido = escolhe(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select distinct c.CODIGO as Codigo, c.DESCRICAO as Descricao from CBO c "
                       " where exists (select 1 from FUNCESP f where f.CBO = c.CODIGO) "
                       " and (c.ATIVO is null or c.ATIVO = '' or c.ATIVO = 'S') order by 2"),
        {{"Codigo", "Código", "C", 60}, {"Descricao", "Descrição do CBO", "E", 280}});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodCBO, edtCodProced, escolhido);
}

void TfrmDigitBPAData::sbtPesqProcedClick()
{
    if (edtCodCBO->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe primeiro o código do C.B.O."));
        return;
    }
    // The crossing with the CBO takes only a code made of digits.
    const QString cbo = soDigitos(edtCodCBO->text());
    // The crossing is decided by the code, not by the name of the setting: the value N switches
    // the filter on, and the default F leaves it out.
    const bool cruza = TFuncaoConfig::LeConfigAux(QStringLiteral("CruzaBPA_CBO"), QStringLiteral("F")) == QLatin1String("N");
    // A procedure without CBO rows fits every occupation, so it passes the filter. One that has
    // rows must have the chosen CBO among them.
    const QString filtro = cruza
        ? QStringLiteral(" and (not exists (select 1 from PROCEDNOVO_CBO pc where pc.PROCED_COD = p.CODIGO)"
                         " or exists (select 1 from PROCEDNOVO_CBO pc where pc.PROCED_COD = p.CODIGO and pc.COD_CBO = ?)) ")
        : QString();
    const QString escolhido = escolhe(
        QStringLiteral("Procedimentos Consolidados"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select distinct p.CODIGO as Codigo, p.NOME as Nome, p.COMPLEX as Complex from PROCEDNOVO p "
                       " inner join PROCEDREGISTRO rg on rg.PROCEDNOVO = p.CODIGO and cast(rg.REGISTRO as integer) = 1 "
                       " where p.ATIVO = 'S' ")
            + filtro + QStringLiteral(" order by 2"),
        {{"Codigo", "Código", "C", 80}, {"Nome", "Descrição do Procedimento", "E", 600}, {"Complex", "Complexidade", "E", 170}},
        cruza ? QVariantList{cbo} : QVariantList{});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodProced, edtCodServico, escolhido);
}

void TfrmDigitBPAData::spbtnPesqServicoClick()
{
    // The lookup reduces the code to digits before the test, so an edit holding only other
    // characters counts as no procedure.
    const QString proced = soDigitos(edtCodProced->text());
    if (proced.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não selecionado."));
        return;
    }
    const QString escolhido = escolhe(
        QStringLiteral("Serviços"), QStringLiteral("ID_SERVICO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
                       " inner join SERVICO s on s.ID = psc.ID_SERVICO where psc.ID_PROCEDNOVO = ? "
                       " and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO"),
        {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}},
        {proced, soDigitos(m_competenciaServico)});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodServico, edtCodClass, escolhido);
}

void TfrmDigitBPAData::spbtnPesqClassClick()
{
    // A service is required here because classifications are listed per service; the procedure and
    // competence narrow the list further.
    const QString servico = soDigitos(edtCodServico->text());
    if (servico.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Serviço não selecionado."));
        return;
    }
    const QString escolhido = escolhe(
        QStringLiteral("Classificação"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
                       " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO "
                       " and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO where psc.ID_PROCEDNOVO = ? "
                       " and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? order by psc.ID_CLASSIFICACAO"),
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}},
        {soDigitos(edtCodProced->text()), servico, soDigitos(m_competenciaServico)});
    if (escolhido.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodClass, edtIdade, escolhido);
}

void TfrmDigitBPAData::btnMaisClick()
{
    const auto recusa = [](const QString& texto, QWidget* foco = nullptr) { TFuncaoGeral::Mensagem(texto, foco); };
    // The tests go from the form's own state to the database, and the first failure ends the add
    // with its message. Nothing has been written or cleared by then, so the user can correct one
    // field and try again.
    if (encerrada()) return recusa(QStringLiteral("Impossivel incluir, lote encerrado"));
    if (Edit1->text().trimmed().isEmpty()) return recusa(QStringLiteral("Unidade inválida"));
    const QDate dia = dataDe(MaskEdit1->text());
    if (!dia.isValid()) return recusa(QStringLiteral("Data do procedimento inválida"), MaskEdit1);
    // The description is tested and not the code, because it is filled only for a known CBO that
    // is not inactive. The same holds for the procedure on the next line.
    if (Edit3->text().trimmed().isEmpty()) return recusa(QStringLiteral("Código do CBO inválido"), edtCodCBO);
    if (Edit4->text().trimmed().isEmpty()) return recusa(QStringLiteral("Código do procedimento inválido"), edtCodProced);
    int idade = 0, quantidade = 0;
    if (!inteiro(edtIdade->text(), idade)) return recusa(QStringLiteral("Idade inválida"), edtIdade);
    if (!inteiro(edtQuant->text(), quantidade)) return recusa(QStringLiteral("Quantidade inválida"), edtQuant);
    // Pasted values meet the exits' limits here as well.
    if (idade < 0) return recusa(QStringLiteral("Idade menor que 0"), edtIdade);
    if (idade > 110) return recusa(QStringLiteral("Idade maior que a idade máxima permitida"), edtIdade);
    if (quantidade < 1) return recusa(QStringLiteral("Quantidade menor que 1"), edtQuant);
    if (!competenciaValida()) return recusa(QStringLiteral("Competência inválida"), edtCompet);
    const QString proced = edtCodProced->text().trimmed();
    int registros = 0;
    try {
        registros = TFuncaoGeral::AbreSQL1(
            QStringLiteral("select PROCEDNOVO from PROCEDREGISTRO where PROCEDNOVO = ? and REGISTRO = '01'"), {proced});
    } catch (const DbError&) {
        // When the query fails the procedure counts as not registered, so the line is refused
        // rather than stored unchecked.
        registros = 0;
    }
    if (registros == 0)
        return recusa(QStringLiteral("Este procedimento não pertence ao BPA Consolidado."), edtCodProced);
    // The pair is checked again at the moment of adding, since the exit handler checked it when
    // the focus left the procedure.
    if (!TFuncaoLocal::ValidaCBOProcedimento(edtCodCBO->text().trimmed(), proced, QString(), false)) return;
    if (!TFuncaoLocal::ValidaIdadeSexoProcedimento(proced, edtIdade->text().trimmed(), QString(), edtIdade)) return;
    // The age validation was given the edit itself, so the number is read again from it before
    // being stored.
    inteiro(edtIdade->text(), idade);
    try {
        gravaLinha(dia, idade, quantidade);
    } catch (const EAbort&) {
        // After an abort the typed age and quantity stay in place and the list is not reloaded, so
        // the same line can be tried again.
        return;
    }
    CarregaLinhas();
    // Date, CBO, procedure and service remain for the next line; only age and quantity change from
    // one line to the next in a series.
    edtIdade->clear();
    edtQuant->clear();
    FocaControle(edtIdade);
}

void TfrmDigitBPAData::gravaLinha(const QDate& dia, int idade, int quantidade)
{
    // The values follow the question marks of kGravaLinha by position, so a change in one needs
    // the same change in the other. The user code is stored as null when it is blank.
    const QVariantList valores{edtCodUnid->text().trimmed().toInt(), dia, edtCodCBO->text().trimmed(),
                               edtCodProced->text().trimmed(), idade, quantidade, Competencia(),
                               dmGeral->CodigoUsuario.trimmed().isEmpty() ? QVariant() : QVariant(dmGeral->CodigoUsuario.toLongLong()),
                               edtCodServico->text().trimmed(), edtCodClass->text().trimmed()};
    // Two workstations inserting the same new line: the one that waited
    // meets the other's row under the unique key and adds to it instead.
    for (int tentativa = 0; tentativa < 5 && dmConexao && dmConexao->SQLConexao.isOpen(); ++tentativa) {
        try {
            // A success returns at once, which matters because the merge adds: with 3 stored and 2
            // typed the line becomes 5, and running it a second time would make it 7.
            TFuncaoConfig::ExecutaIsolado(dmConexao->SQLConexao, kGravaLinha, valores);
            return;
        } catch (const DbError& e) {
            // Another try helps only when a different workstation has just inserted the same line.
            // Other errors leave the loop at once and go to the reporting call below.
            if (!e.isUniqueViolation()) break;
        }
    }
    // The last try reports its failure (and aborts).
    TFuncaoConfig::ExecutaComando(kGravaLinha, true, valores);
}

void TfrmDigitBPAData::btnMenosClick()
{
    if (!cdsBPAData->Active() || cdsBPAData->IsEmpty()) return;
    if (encerrada()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel excluir, lote encerrado"));
        return;
    }
    // The current index can be invalid although the list has rows, for example right after a
    // reload, so the user is asked to select a line first.
    const QModelIndex atual = dbgrdBPAData->selectionModel() ? dbgrdBPAData->selectionModel()->currentIndex() : QModelIndex();
    if (!atual.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um item para excluir"));
        return;
    }
    // Grid rows count from 0 and records from 1, so row 0 is record 1. The fields read below
    // belong to that record.
    cdsBPAData->SetRecNo(atual.row() + 1);
    const QString proced = cdsBPAData->FieldByName(QStringLiteral("PROCED"))->AsString();
    // The key is copied before the question is shown, so the delete does not depend on where the
    // dataset's cursor stands afterwards.
    const qint64 cod = cdsBPAData->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"),
                         QStringLiteral("Excluir item ") + QString::number(atual.row() + 1) + QStringLiteral(" - Proced.: ")
                             + proced + QStringLiteral(" ?"),
                         mbYes | mbNo)
        == mbNo)
        return;
    try {
        // Deleting by COD removes the stored line as a whole, including quantities that were added
        // to it later by the merge.
        TFuncaoConfig::ExecutaComando(QStringLiteral("delete from BPADATA where COD = ?"), true, {cod});
    } catch (const EAbort&) {
        return;
    }
    CarregaLinhas();
}

void TfrmDigitBPAData::Button1Click()
{
    // The listing is tied to the grid: with no lines loaded the button does nothing.
    if (!cdsBPAData->Active() || cdsBPAData->IsEmpty()) return;
    TqrBPAporData listagem(this);
    listagem.qrlUnidade->Text = QStringLiteral("Unidade: ") + edtCodUnid->text() + QLatin1Char(' ') + Edit1->text();
    listagem.sdsBPA->CommandText = TqrBPAporData::SQL();
    // The listing reads the lines again for the same unit and competence instead of using the
    // grid's dataset, so it can include lines stored by another workstation since the last reload.
    listagem.sdsBPA->SetParams({edtCodUnid->text().trimmed().toInt(), Competencia()});
    try {
        listagem.sdsBPA->Open();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Falha ao ler as linhas do BPA: ") + e.message());
        return;
    }
    // The lines may have been deleted elsewhere since the grid was loaded; an empty result then
    // ends without a preview.
    if (listagem.sdsBPA->IsEmpty()) return;
    TFuncaoConfig::VisualizaRelatorio(listagem.qrpRelatorio, listagem.sdsBPA);
}

void TfrmDigitBPAData::btnFecharClick() { fechaJanela(); }
