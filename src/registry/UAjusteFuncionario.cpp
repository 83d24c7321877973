/*
 * Merges two registrations of one professional: what belongs to the removed code passes to the
 * kept code, and the removed registration is deleted. Typing or searching a code loads that side
 * of the window through carregaLado, and btnUnificaClick accepts only sides whose name was found.
 * Tables where both codes may hold equivalent rows have merge methods of their own; the others get
 * a plain change of code, driven by TabelasReferencia. All of this shares one transaction, and
 * avanca moves the progress bar after each step.
 */
#include "UAjusteFuncionario.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmUnifica_Funcionario);

namespace {

// Serves both grids, with the professional's code as its only value. The inner join leaves out a
// FUNCESP row whose speciality is not in ATIVIDADESP.
const QString kSqlAtividades = QStringLiteral(
    "select FE.UNID, FE.CODESP, FE.CBO, A.NOME from FUNCESP FE inner join ATIVIDADESP A on FE.CODESP = A.COD "
    "where FE.CODFUNC = ? order by FE.UNID, FE.CODESP");

} // namespace

// Pairs of table and column in which a professional's code is replaced. A table appears once for
// each such column, as ATENDNOVO does three times. EQUIPE2 is listed so that it counts as a step,
// but btnUnificaClick sends it to UnificaEquipes. Tables merged before the loop, such as FUNCESP,
// are not in the list. It is built on the first call and then reused.
const QVector<QPair<QString, QString>>& TfrmUnifica_Funcionario::TabelasReferencia()
{
    static const QVector<QPair<QString, QString>> tabelas = [] {
        const char* pares[][2] = {
            {"ATENDNOVO", "MED"},
            {"ATENDNOVO", "ENFERM"},
            {"ATENDNOVO", "COD_PROF_COMPARTILHADO"},
            {"ATPROCEDNOVO", "FUNC"},
            {"DISTRIB", "MEDICO"},
            {"DISTRIBMAT", "MEDICO"},
            {"BPAINDIV1", "MED"},
            {"MICROAREA", "AGENTE"},
            {"UPS", "FUNC"},
            {"CMIAGENDA", "MED_COD"},
            {"CMIVALPAGO", "MED_COD"},
            {"AUTORR", "CODMED"},
            {"LISTA_ESPERA", "MED_COD"},
            {"BPADET", "FUNC"},
            {"VSPROCED", "FUNC"},
            {"AGENDA_EXAME", "MEDICO"},
            {"FAAGRUPO", "FUNC_COD"},
            {"CENTRALAGENDA", "MEDICOSOL"},
            {"CENTRALESPERA", "MED_COD"},
            {"CENTRALSUBST", "FUNCRESP"},
            {"EMALVARA", "FUNC_COD"},
            {"EQUIPE2", "CODFUNC"},
            {"EXMAGENDA", "FUNC_COD"},
            {"VSVISITA", "FISCAL_COD"},
            {"ATEND_DOMICILIAR", "COD_PROFISSIONAL"},
            {"ATIV_COLETIVA_PROFISSIONAL", "COD_PROFISSIONAL"},
            {"AVALIAC_ELEGIBIL_ADMISSAO", "COD_PROFISSIONAL"},
            {"CABMVBENEFICIO", "FUNC_COD"},
            {"CADASTRO_INDIVIDUAL", "COD_PROFISSIONAL"},
            {"DOMICILIO", "COD_PROFISSIONAL"},
            {"MARCADORES_CONSUMO_ALIMENT", "COD_PROFISSIONAL"},
            {"REQUISICAO_EXAME", "COD_MEDICO"},
            {"VISITA_DOMICILIAR", "COD_PROFISSIONAL"},
            {"AS_PROCESSO", "FUNC_COD"},
            {"AS_PROC_AVALIACAO", "FUNC_COD"},
            {"AS_PROC_STATUS", "FUNC_COD"},
            {"AS_PRODUCAO", "FUNC_COD"},
            {"AS_RECEPCAO", "FUNC_COD"},
            {"AS_OFICINA", "FUNC_COD"},
        };
        QVector<QPair<QString, QString>> r;
        for (const auto& p : pares) r << qMakePair(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
        return r;
    }();
    return tabelas;
}

// Must equal the number of calls to avanca in btnUnificaClick: 4 merge methods, the 39 pairs of
// the list and the final delete make 44. A new merge step outside the list means raising the 4.
int TfrmUnifica_Funcionario::TotalPassos() { return 4 + int(TabelasReferencia().size()) + 1; }

TfrmUnifica_Funcionario::TfrmUnifica_Funcionario(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUnifica_Funcionario"));
    setWindowTitle(QStringLiteral("Unificação Individual de Profissionais"));
    cdsAtividMantem = new TClientDataSet(this, QStringLiteral("cdsAtividMantem"));
    cdsAtividDeleta = new TClientDataSet(this, QStringLiteral("cdsAtividDeleta"));
    cdsAtividMantem->Tag = 3;
    cdsAtividDeleta->Tag = 3;
    // The statement and its value are set at each opening, so closing and reopening a data set is
    // enough to follow a change of the typed code.
    cdsAtividMantem->BeforeOpen = [this](TClientDataSet& ds) { cdsAtividMantemBeforeOpen(ds); };
    cdsAtividDeleta->BeforeOpen = [this](TClientDataSet& ds) { cdsAtividDeletaBeforeOpen(ds); };

    // Builds one side of the window. The two sides differ only in titles, colour and data set, and
    // the created controls are returned through the reference parameters into the members.
    const auto painel = [this](const QString& titulo, const char* nome, const QString& rotuloCodigo, QLineEdit*& codigo,
                               QLineEdit*& nomeProf, QLineEdit*& data, QLineEdit*& cns, QLineEdit*& cpf, QTableView*& grade,
                               TClientDataSet* ds, TDataSetModel*& modelo, const char* cor) {
        auto* gb = new QGroupBox(titulo, this);
        gb->setObjectName(QLatin1String(nome));
        // Creates an edit inside the panel. Only the code is typed by the user; the other edits
        // are read-only and show what carregaLado found.
        const auto campo = [gb](const QString& n, bool somenteLeitura) {
            auto* e = new QLineEdit(gb);
            e->setObjectName(n);
            e->setReadOnly(somenteLeitura);
            return e;
        };
        // Drops the "gb" of the panel's name: gbMantem gives Mantem, from which come edtCodMantem,
        // edtNomeMantem and so on.
        const QString sufixo = QLatin1String(nome).mid(2);
        codigo = campo(QStringLiteral("edtCod") + sufixo, false);
        codigo->setMaximumWidth(90);
        nomeProf = campo(QStringLiteral("edtNome") + sufixo, true);
        nomeProf->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
        data = campo(QStringLiteral("edtData") + sufixo, true);
        cns = campo(QStringLiteral("edtCNS") + sufixo, true);
        cpf = campo(QStringLiteral("edtCPF") + sufixo, true);
        grade = Territorio::grade(gb, nome, ds, modelo, {QStringLiteral("UNID"), QStringLiteral("CODESP"), QStringLiteral("CBO"), QStringLiteral("NOME")},
                                  {QStringLiteral("Unid"), QStringLiteral("Espec"), QStringLiteral("CBO"), QStringLiteral("Especialidade")});
        // grade was called with the panel's name; here the grid gets its own, such as
        // grdAtividMantem.
        grade->setObjectName(QStringLiteral("grdAtivid") + sufixo);
        auto* g = new QGridLayout(gb);
        g->addWidget(rotulo(rotuloCodigo, codigo, gb), 0, 0);
        g->addWidget(codigo, 0, 1);
        g->addWidget(nomeProf, 0, 2, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Inativo desde:"), data, gb), 1, 0);
        g->addWidget(data, 1, 1);
        g->addWidget(rotulo(QStringLiteral("Nro CNS.:"), cns, gb), 1, 2);
        g->addWidget(cns, 1, 3);
        g->addWidget(rotulo(QStringLiteral(" CPF.:"), cpf, gb), 1, 4);
        g->addWidget(cpf, 1, 5);
        g->addWidget(grade, 2, 0, 1, 6);
        return gb;
    };
    gbMantem = painel(QStringLiteral("  Profissional que vai permanecer  "), "gbMantem", QStringLiteral("Substituto.:"), edtCodMantem,
                      edtNomeMantem, edtDataMantem, edtCNSMantem, edtCPFMantem, grdAtividMantem, cdsAtividMantem, m_modeloMantem,
                      "red");
    gbDeleta = painel(QStringLiteral("  Profissional que será excluído  "), "gbDeleta", QStringLiteral("Substituído. :"), edtCodDeleta,
                      edtNomeDeleta, edtDataDeleta, edtCNSDeleta, edtCPFDeleta, grdAtividDeleta, cdsAtividDeleta, m_modeloDeleta,
                      "blue");
    btnUnifica = botao<QPushButton>(this, "btnUnifica", QStringLiteral("&Unificar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    pbProgresso = componente<QProgressBar>(this, "pbProgresso");
    // With this range the bar is full exactly when the last step is done.
    pbProgresso->setRange(0, TotalPassos());
    pbProgresso->setVisible(false);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setReadOnly(true);
    edtQuant->setVisible(false);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(gbMantem);
    h->addWidget(gbDeleta);
    v->addLayout(h, 1);
    v->addLayout(linhaDeBotoes({btnUnifica, btnFechar}));
    v->addWidget(pbProgresso);
    v->addWidget(edtQuant);

    // The filter sees the keys of the codes and also of the CNS and CPF edits, but leaving a field
    // loads data only for the two codes.
    for (QLineEdit* e : {edtCodMantem, edtCodDeleta, edtCNSMantem, edtCPFMantem, edtCNSDeleta, edtCPFDeleta}) e->installEventFilter(this);
    connect(btnUnifica, &QPushButton::clicked, this, &TfrmUnifica_Funcionario::btnUnificaClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUnifica_Funcionario::btnFecharClick);
}

bool TfrmUnifica_Funcionario::eventFilter(QObject* watched, QEvent* event)
{
    const bool deleta = watched == edtCodDeleta;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Drops a printable character that TeclaDeCodigo refuses. Keys with no text, such as F2 or
        // the arrows, and control characters such as Backspace are not printable and pass this
        // test.
        if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        if (k->key() == Qt::Key_F2) {
            if (deleta) spbtnPesqDeletaClick();
            else spbtnPesqMantemClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Loads the side when its code loses the focus. The event is not consumed: it goes on
        // below, because the edit still has to handle the loss of focus itself.
        if (deleta) edtCodDeletaExit();
        else if (watched == edtCodMantem) edtCodMantemExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The data sets get their connection here and not in the constructor, so dmConexao must exist by
// the time the window is shown. With the codes still empty, both open without rows.
void TfrmUnifica_Funcionario::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    for (TClientDataSet* ds : {cdsAtividMantem, cdsAtividDeleta}) {
        ds->SetConnection(&dmConexao->SQLConexao);
        ds->Open();
    }
    // The same height that btnUnificaClick restores at its end; it uses 280 while the progress
    // controls are visible.
    resize(width(), 252);
}

// Runs at each opening of the grid of the kept professional. An empty or non-numeric code becomes
// -1, which relies on no professional having that code, and the grid opens empty instead of
// failing.
void TfrmUnifica_Funcionario::cdsAtividMantemBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText = kSqlAtividades;
    bool ok = false;
    const qint64 c = edtCodMantem->text().trimmed().toLongLong(&ok);
    DataSet.SetParams({ok ? c : qint64(-1)});
}

// The same rule for the professional to be removed, reading the other code edit.
void TfrmUnifica_Funcionario::cdsAtividDeletaBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText = kSqlAtividades;
    bool ok = false;
    const qint64 c = edtCodDeleta->text().trimmed().toLongLong(&ok);
    DataSet.SetParams({ok ? c : qint64(-1)});
}

// Clears the details before searching, so a code that is not a number or does not exist leaves the
// name empty. btnUnificaClick relies on that to refuse the side. The indices follow the order of
// the select: NOME, CPF, CNS, DATA. A null DATA gives an invalid date, whose text is empty. The
// data set is reopened in both cases, so the grid matches the code.
void TfrmUnifica_Funcionario::carregaLado(QLineEdit* codigo, QLineEdit* nome, QLineEdit* data, QLineEdit* cns, QLineEdit* cpf,
                                          TClientDataSet* atividades)
{
    for (QLineEdit* e : {nome, data, cns, cpf}) e->clear();
    bool ok = false;
    const qint64 c = codigo->text().trimmed().toLongLong(&ok);
    if (ok) {
        const auto l = dmConexao->SQLConexao.select(QStringLiteral("select NOME, CPF, CNS, DATA from FUNCIONARIOS where COD = ?"), {c});
        if (!l.isEmpty()) {
            nome->setText(l[0][0].toString());
            cpf->setText(l[0][1].toString());
            cns->setText(l[0][2].toString());
            data->setText(l[0][3].toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    atividades->Close();
    atividades->Open();
}

void TfrmUnifica_Funcionario::edtCodMantemExit()
{
    carregaLado(edtCodMantem, edtNomeMantem, edtDataMantem, edtCNSMantem, edtCPFMantem, cdsAtividMantem);
}

// Refuses a code equal to the one being kept and loads nothing. The comparison is of texts, so 7
// and 07 differ here; btnUnificaClick compares the numbers, and also covers a kept code that was
// changed afterwards.
void TfrmUnifica_Funcionario::edtCodDeletaExit()
{
    const QString c = edtCodDeleta->text().trimmed();
    if (!c.isEmpty() && c == edtCodMantem->text().trimmed()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Códigos dos profissionais devem ser diferentes"));
        return;
    }
    carregaLado(edtCodDeleta, edtNomeDeleta, edtDataDeleta, edtCNSDeleta, edtCPFDeleta, cdsAtividDeleta);
}

// Shared by both sides. Returns the code of the chosen professional, or an empty text when there
// is no choice.
QString TfrmUnifica_Funcionario::pesquisa()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("CNS"), QStringLiteral("CNS"), QString(), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional"), QString(), 230);
    return p->Pesquisa(QStringLiteral("Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select Cod, Nome, CNS from FUNCIONARIOS order by Nome"), false);
}

// Setting the text from code does not cause a loss of focus, so the loading done on exit is called
// directly. The focus then moves on to the next code to fill in.
void TfrmUnifica_Funcionario::spbtnPesqMantemClick()
{
    const QString c = pesquisa();
    if (c.isEmpty()) return;
    edtCodMantem->setText(c);
    edtCodMantemExit();
    edtCodDeleta->setFocus(Qt::OtherFocusReason);
}

// Mirrors the search of the kept side, including the test for equal codes in edtCodDeletaExit, and
// ends on the button that starts the merge.
void TfrmUnifica_Funcionario::spbtnPesqDeletaClick()
{
    const QString c = pesquisa();
    if (c.isEmpty()) return;
    edtCodDeleta->setText(c);
    edtCodDeletaExit();
    btnUnifica->setFocus(Qt::OtherFocusReason);
}

// Lets the window repaint during the long operation. User input is held back, so no click or key
// reaches the window between two steps of the open transaction.
void TfrmUnifica_Funcionario::avanca()
{
    pbProgresso->setValue(pbProgresso->value() + 1);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Changes the code in one column of one table. Names of tables and columns cannot be bound as
// values, so they are joined into the statement; the only call takes them from the fixed list of
// TabelasReferencia. Suited only to tables where the kept professional may receive the rows
// without a check for duplicates.
void TfrmUnifica_Funcionario::AtualizaTabela(DbTransaction& tr, const QString& tabela, const QString& campo, qint64 mantem,
                                             qint64 deleta)
{
    tr.execute(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + campo + QStringLiteral(" = ? where ") + campo
                   + QStringLiteral(" = ?"),
               {mantem, deleta});
}

// E's schedule of a unit and speciality folds into K's (created when K has
// none) with its slots, exceptions and bookings.
void TfrmUnifica_Funcionario::UnificaGrades(DbTransaction& tr, qint64 mantem, qint64 deleta)
{
    const auto grades = tr.select(QStringLiteral("select COD, ESP, UNID, INICIO, FINAL from GRADE_HORARIO where MED = ? order by COD"), {deleta});
    for (const auto& g : grades) {
        const QVariant origem = g[0];
        if (!tr.selectValue(QStringLiteral("select 1 from GRADE_HORARIO where COD = ?"), {origem}).isValid()) continue;
        // "is not distinct from" treats two nulls as equal, where "=" would match nothing, so a
        // schedule without speciality or unit finds its counterpart. If the kept professional has
        // several, the lowest COD receives everything.
        QVariant destino = tr.selectValue(QStringLiteral("select first 1 COD from GRADE_HORARIO where MED = ? and ESP is not distinct "
                                                         "from ? and UNID is not distinct from ? order by COD"),
                                          {mantem, g[1], g[2]});
        if (!destino.isValid()) {
            // The new code is taken before the insert because the updates below need it as their
            // target.
            destino = tr.nextGeneratorValue(QStringLiteral("GEN_GRADE_HORARIO_ID"));
            tr.execute(QStringLiteral("insert into GRADE_HORARIO (COD, MED, ESP, UNID, INICIO, FINAL) values (?, ?, ?, ?, ?, ?)"),
                       {destino, mantem, g[1], g[2], g[3], g[4]});
        }
        // Hours, exceptions and bookings refer to the schedule by its code, so they are moved
        // before the schedule is deleted. For a schedule 50 whose counterpart is 12, the rows with
        // COMP = 50 become COMP = 12.
        tr.execute(QStringLiteral("update FUNCHORA set COMP = ? where COMP = ?"), {destino, origem});
        tr.execute(QStringLiteral("update FUNC_EXCESSAO set GRADE_COD = ? where GRADE_COD = ?"), {destino, origem});
        tr.execute(QStringLiteral("update AGENDA_CONSULTA set COMP = ? where COMP = ?"), {destino, origem});
        tr.execute(QStringLiteral("delete from GRADE_HORARIO where MED = ? and ESP is not distinct from ? and UNID is not distinct from ?"),
                   {deleta, g[1], g[2]});
    }
}

// Speciality, unit and CBO together identify a row here. If the kept professional lacks the
// combination, the whole row is copied; if it exists, the kept row stays as it is and the other
// one's VINC, VALOR, hours and remaining data are discarded. Either way the old row is deleted.
void TfrmUnifica_Funcionario::UnificaEspecialidades(DbTransaction& tr, qint64 mantem, qint64 deleta)
{
    const auto linhas = tr.select(QStringLiteral("select CODESP, UNID, CBO, VINC, ATSUS, VALOR, CHAMB, CHHOSP, CHO, REG, ORGAO "
                                                 "from FUNCESP where CODFUNC = ?"),
                                  {deleta});
    for (const auto& l : linhas) {
        if (!tr.selectValue(QStringLiteral("select 1 from FUNCESP where CODFUNC = ? and CODESP = ? and UNID = ? and CBO = ?"),
                            {mantem, l[0], l[1], l[2]})
                 .isValid()) {
            // Applied to REG and ORGAO only: an empty or blank text is stored as null, and the
            // other columns are copied unchanged.
            const auto ouNulo = [](const QVariant& v) { return v.toString().trimmed().isEmpty() ? QVariant() : v; };
            tr.execute(QStringLiteral("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, VINC, ATSUS, VALOR, CHAMB, CHHOSP, CHO, REG, "
                                      "ORGAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {mantem, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], ouNulo(l[9]), ouNulo(l[10])});
        }
        tr.execute(QStringLiteral("delete from FUNCESP where CODFUNC = ? and CODESP = ? and UNID = ? and CBO = ?"),
                   {deleta, l[0], l[1], l[2]});
    }
}

// Moves the links between system users and the professional. A user already linked to the kept one
// gets no second link; the old link is deleted in both cases. USUARIO is the linked user, while
// USUARIO_COD receives the CodigoUsuario of dmGeral, or null when that module does not exist.
void TfrmUnifica_Funcionario::UnificaUsuarios(DbTransaction& tr, qint64 mantem, qint64 deleta)
{
    const QVariant usuario = dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant();
    for (const auto& l : tr.select(QStringLiteral("select USUARIO from USUARIOSFUNC where FUNCIONARIO = ?"), {deleta})) {
        if (!tr.selectValue(QStringLiteral("select 1 from USUARIOSFUNC where FUNCIONARIO = ? and USUARIO = ?"), {mantem, l[0]}).isValid())
            tr.execute(QStringLiteral("insert into USUARIOSFUNC (FUNCIONARIO, USUARIO, USUARIO_COD) values (?, ?, ?)"),
                       {mantem, l[0], usuario});
        tr.execute(QStringLiteral("delete from USUARIOSFUNC where FUNCIONARIO = ? and USUARIO = ?"), {deleta, l[0]});
    }
}

void TfrmUnifica_Funcionario::UnificaProcedimentos(DbTransaction& tr, qint64 mantem, qint64 deleta)
{
    // The list is read once, but the test for an equal row runs again for each line and sees the
    // earlier changes of this transaction. If the removed professional has two equal rows, the
    // first moves and the second is then found and deleted.
    const auto linhas = tr.select(QStringLiteral("select COD, ESPEC, UNID, CBO, PROCED from FUNCPROCED where MED = ?"),
                                  {deleta});
    for (const auto& l : linhas) {
        // A procedure K lacks moves to K with its own key; one K has already goes.
        if (!tr.selectValue(QStringLiteral("select 1 from FUNCPROCED where MED = ? and ESPEC is not distinct from ? and UNID is not "
                                           "distinct from ? and CBO is not distinct from ? and PROCED is not distinct from ?"),
                            {mantem, l[1], l[2], l[3], l[4]})
                 .isValid())
            tr.execute(QStringLiteral("update FUNCPROCED set MED = ? where COD = ?"), {mantem, l[0]});
        else
            tr.execute(QStringLiteral("delete from FUNCPROCED where COD = ?"), {l[0]});
    }
}

// A team K already has keeps one link; a default of E stays default only
// where K has none in that unit.
void TfrmUnifica_Funcionario::UnificaEquipes(DbTransaction& tr, qint64 mantem, qint64 deleta)
{
    // The bound values follow the question marks: the CODFUNC to insert, the owner of the default
    // sought, the source of the links and the owner of links already present. Suppose the kept
    // professional has a default team in unit 1, and the removed one has default teams 12 in unit
    // 1 and 20 in unit 2: team 12 enters with 'N' and team 20 keeps its 'S'.
    tr.execute(QStringLiteral(
                   "insert into EQUIPE2 (CODEQUIPE, CODFUNC, PADRAO) select E2.CODEQUIPE, ?, case when exists (select 1 from EQUIPE2 X "
                   "inner join EQUIPE EX on EX.COD = X.CODEQUIPE inner join EQUIPE EE on EE.COD = E2.CODEQUIPE where X.CODFUNC = ? "
                   "and X.PADRAO = 'S' and EX.UNIDADE = EE.UNIDADE) then 'N' else E2.PADRAO end from EQUIPE2 E2 where E2.CODFUNC = ? "
                   "and not exists (select 1 from EQUIPE2 X where X.CODFUNC = ? and X.CODEQUIPE = E2.CODEQUIPE)"),
               {mantem, mantem, deleta, mantem});
    // Runs after the copy, which reads these rows. What is left is either copied already or a team
    // the kept professional had before.
    tr.execute(QStringLiteral("delete from EQUIPE2 where CODFUNC = ?"), {deleta});
}

// Checks both sides, then runs the whole merge and reports the result. The checks come before the
// window changes, so a refusal needs no restoring.
void TfrmUnifica_Funcionario::btnUnificaClick()
{
    // The name is filled only by carregaLado, so an empty one means the code was not found or not
    // loaded. This also ensures that the conversions below do not start from an empty code.
    if (edtNomeMantem->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional que será mantido não informado"));
        return;
    }
    if (edtNomeDeleta->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional a ser substituido não informado"));
        return;
    }
    const qint64 mantem = edtCodMantem->text().trimmed().toLongLong();
    const qint64 deleta = edtCodDeleta->text().trimmed().toLongLong();
    if (mantem == deleta) {
        TFuncaoGeral::Mensagem(QStringLiteral("Códigos dos profissionais devem ser diferentes"));
        return;
    }
    // The merge does not copy the CNS, so a number present only in the registration to be removed
    // would disappear with it. The user has to record it on the kept one first.
    if (edtCNSMantem->text().trimmed().isEmpty() && !edtCNSDeleta->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("CNS do Profissional apenas no cadastro que será excluído"));
        return;
    }
    // Stays disabled until fim runs, so the merge cannot be started twice.
    btnUnifica->setEnabled(false);
    pbProgresso->setValue(0);
    pbProgresso->setVisible(true);
    edtQuant->setVisible(true);
    resize(width(), 280);
    grdAtividDeleta->setStyleSheet(QStringLiteral("background-color: palette(tooltip-base);"));
    // Undoes the changes made to the window above. Both the error path and the normal end call it,
    // so a new visual change for the duration of the merge belongs here too.
    const auto fim = [this] {
        resize(width(), 252);
        grdAtividDeleta->setStyleSheet(QString());
        pbProgresso->setVisible(false);
        edtQuant->setVisible(false);
        btnUnifica->setEnabled(true);
    };
    // Every move runs in one transaction: a failure leaves both professionals as they were.
    try {
        auto tr = dmConexao->SQLConexao.startTransaction();
        // The kept registration records the code it absorbed. The column holds one value, so a
        // later merge into the same professional replaces it.
        tr->execute(QStringLiteral("update FUNCIONARIOS set ORIGINAL = ? where COD = ?"), {deleta, mantem});
        UnificaGrades(*tr, mantem, deleta);
        avanca();
        UnificaEspecialidades(*tr, mantem, deleta);
        avanca();
        UnificaUsuarios(*tr, mantem, deleta);
        avanca();
        UnificaProcedimentos(*tr, mantem, deleta);
        avanca();
        // Counts only the pairs of the list, from 1 to 39, while the bar has already advanced 4
        // steps.
        int passo = 0;
        for (const auto& t : TabelasReferencia()) {
            edtQuant->setText(QStringLiteral("Unificando tabela ") + QString::number(++passo));
            // A plain update here could give the kept professional two links to the same team and
            // two defaults in one unit.
            if (t.first == QLatin1String("EQUIPE2"))
                UnificaEquipes(*tr, mantem, deleta);
            else
                AtualizaTabela(*tr, t.first, t.second, mantem, deleta);
            avanca();
        }
        // Comes last, when the references handled above no longer point to the removed code.
        tr->execute(QStringLiteral("delete from FUNCIONARIOS where COD = ?"), {deleta});
        avanca();
        // Reached only if no step has raised an exception; until here nothing is final in the
        // database.
        tr->commit();
    } catch (const DbError& e) {
        // Restores the window before the message, so it is already back to normal while the user
        // reads the error. The fields are kept, and the merge can be tried again.
        fim();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao unificar profissional. Contate o suporte o seguinte erro: ") + e.message());
        return;
    }
    fim();
    TFuncaoGeral::Mensagem(QStringLiteral("Profissional ") + QString::number(deleta) + QStringLiteral(" foi excluído.\r\n")
                           + QStringLiteral("Histórico dele ficou com ") + QString::number(mantem) + QLatin1Char('.'));
    // Empties both sides after success, as the removed code no longer exists.
    LimpaCampos();
}

// The edits are cleared before the data sets are reopened: the openings read the codes, find them
// empty, use -1 and leave both grids without rows. In the opposite order the grids would load the
// old codes again.
void TfrmUnifica_Funcionario::LimpaCampos()
{
    for (QLineEdit* e : {edtCodMantem, edtNomeMantem, edtDataMantem, edtCNSMantem, edtCPFMantem, edtCodDeleta, edtNomeDeleta,
                         edtDataDeleta, edtCNSDeleta, edtCPFDeleta, edtQuant})
        e->clear();
    for (TClientDataSet* ds : {cdsAtividMantem, cdsAtividDeleta}) {
        ds->Close();
        ds->Open();
    }
}

void TfrmUnifica_Funcionario::btnFecharClick() { fechaJanela(); }
