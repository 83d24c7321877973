/*
 * Keeps the health surveillance procedures of one competence: lists rows of VSPROCED, lets the
 * user add and remove lines, and writes the changes in one transaction. linhas and removidos hold
 * the state in memory; the grid shows linhas, row for index, and a line with cod 0 is not yet
 * stored. eventFilter drives the fields, running their Enter and Exit handlers on focus changes
 * and Pesquisa on F2. btnIncluirClick and btnExcluirClick change memory only, SalvaPendencias
 * writes to the database, and CarregaLista throws away whatever is unsaved, so saving has to come
 * first.
 */
#include "UCadProcedimentos.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UVigilancia.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadProcedimentos);

namespace {
const QString kEncerrada = QStringLiteral("Competência do BPA encerrada. Verificar na Gerência.");
DbConnection& con() { return dmConexao->SQLConexao; }
// Callers read a null result as "no such row", so a row whose selected column is null counts as
// missing too.
QVariant valor(const QString& sql, const QVariantList& p) { return con().selectValue(sql, p); }
// Blank text becomes a null value, so an optional code is stored as NULL and not as 0; " 12 "
// becomes 12.
QVariant nulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toLongLong()); }
// User code 1 counts as administrator even without the flag; with no dmGeral nobody does.
bool administrador() { return dmGeral && (dmGeral->Administrador || dmGeral->CodigoUsuario.trimmed() == QLatin1String("1")); }
// The units the user may see and record; empty for the administrator (all).
QList<qint64> unidadesPermitidas()
{
    QList<qint64> u;
    if (!dmConexao) return u;
    // The list arrives as text such as "(3,7)": the brackets go, the rest is split at the commas,
    // and a piece that is not a number is dropped, which gives 3 and 7.
    for (const QString& p : QString(dmConexao->UnidadesPermitidas).remove(QLatin1Char('(')).remove(QLatin1Char(')')).split(QLatin1Char(',')))
        if (bool ok = false; p.trimmed().toLongLong(&ok), ok) u << p.trimmed().toLongLong();
    // With no usable list the user falls back to the unit of the session.
    if (u.isEmpty() && !dmConexao->CodigoUnidade.trimmed().isEmpty()) u << dmConexao->CodigoUnidade.trimmed().toLongLong();
    return u;
}
// For anyone but an administrator an empty list grants nothing, and a null unit is refused. Adding
// and removing both ask here, so the two follow the same rule.
bool unidadePermitida(const QVariant& unidade)
{
    return administrador() || (!unidade.isNull() && unidadesPermitidas().contains(unidade.toLongLong()));
}
} // namespace

TfrmCadProcedimentos::TfrmCadProcedimentos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCadProcedimentos"));
    setWindowTitle(QStringLiteral("Procedimentos da Vigilância Sanitária"));
    // Digits only, or empty: the handlers turn these texts into numbers with toLongLong, which
    // would give 0 for anything else.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto* topo = new QGridLayout;
    mskCompetencia = componente<QLineEdit>(this, "mskCompetencia");
    // The mask keeps its separator in text(): an empty competence reads "/", not "", so emptiness
    // is judged through Competencia() and not with isEmpty().
    mskCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    mskCompetencia->setMaximumWidth(80);
    btnAnterior = botao<QToolButton>(this, "btnAnterior", QStringLiteral("<"));
    btnProximo = botao<QToolButton>(this, "btnProximo", QStringLiteral(">"));
    auto* hc = new QHBoxLayout;
    hc->addWidget(btnAnterior);
    hc->addWidget(mskCompetencia);
    hc->addWidget(btnProximo);
    hc->addStretch();
    topo->addWidget(rotulo(QStringLiteral("Competência:"), mskCompetencia, this), 0, 0);
    topo->addLayout(hc, 0, 1, 1, 2);
    // Builds one row of label, code and name, and stores the two edits in the members passed by
    // reference. The name is read-only and takes no focus, so Tab goes from code to code. The
    // event filter on the code is what makes its Enter and Exit handlers and F2 work; a field
    // built without it would get none of them.
    const auto par = [this, digitos](QGridLayout* g, int linha, const QString& legenda, const char* nome, const char* nomeNome,
                                     QLineEdit*& codigo, QLineEdit*& nomeCampo, bool numerico = true) {
        codigo = componente<QLineEdit>(this, nome);
        if (numerico) codigo->setValidator(digitos);
        codigo->setMaximumWidth(110);
        nomeCampo = componente<QLineEdit>(this, nomeNome);
        nomeCampo->setReadOnly(true);
        nomeCampo->setFocusPolicy(Qt::NoFocus);
        g->addWidget(rotulo(legenda, codigo, this), linha, 0);
        g->addWidget(codigo, linha, 1);
        g->addWidget(nomeCampo, linha, 2);
        codigo->installEventFilter(this);
    };
    par(topo, 1, QStringLiteral("Unidade:"), "edtUnidade", "edtNomeUnidade", edtUnidade, edtNomeUnidade);
    auto* grp = new QGroupBox(this);
    auto* g = new QGridLayout(grp);
    par(g, 0, QStringLiteral("Servidor:"), "edtServidor", "edtNomeServidor", edtServidor, edtNomeServidor);
    par(g, 1, QStringLiteral("Estabelecim.:"), "edtEstab", "edtNomeEstab", edtEstab, edtNomeEstab);
    // The CBO goes without the digits validator and is handled as text in the queries.
    par(g, 2, QStringLiteral("CBO:"), "edtCBO", "edtNomeCBO", edtCBO, edtNomeCBO, false);
    par(g, 3, QStringLiteral("Procedimento:"), "edtProced", "edtNomeProced", edtProced, edtNomeProced);
    par(g, 4, QStringLiteral("Serviço:"), "edtServico", "edtNomeServico", edtServico, edtNomeServico);
    par(g, 5, QStringLiteral("Classif:"), "edtClassif", "edtNomeClassif", edtClassif, edtNomeClassif);
    par(g, 6, QStringLiteral("Paciente:"), "edtPaciente", "edtNomePaciente", edtPaciente, edtNomePaciente);
    edtQtd = componente<QLineEdit>(grp, "edtQtd");
    edtQtd->setValidator(digitos);
    edtQtd->setMaximumWidth(60);
    edtData = componente<QLineEdit>(grp, "edtData");
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(100);
    // Focus in fills an empty date, focus out checks it against the competence.
    edtData->installEventFilter(this);
    auto* hq = new QHBoxLayout;
    hq->addWidget(edtQtd);
    hq->addWidget(rotulo(QStringLiteral("Data:"), edtData, grp));
    hq->addWidget(edtData);
    hq->addStretch();
    g->addWidget(rotulo(QStringLiteral("Quantidade:"), edtQtd, grp), 7, 0);
    g->addLayout(hq, 7, 1, 1, 2);
    btnIncluir = botao<QPushButton>(this, "btnIncluir", QStringLiteral("+ Item"));
    btnIncluir->setAccessibleName(QStringLiteral("Incluir item"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("- Item"));
    btnExcluir->setAccessibleName(QStringLiteral("Excluir item"));
    grdItens = componente<QTableWidget>(this, "grdItens");
    grdItens->setAccessibleName(windowTitle());
    grdItens->setColumnCount(7);
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Estab"), QStringLiteral("CBO"), QStringLiteral("Procedimento"),
                                         QStringLiteral("Serv"), QStringLiteral("Qtdd"), QStringLiteral("Data"), QStringLiteral("Paciente")});
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    lblNomes = new QLabel(this);
    lblNomes->setObjectName(QStringLiteral("lblNomes"));
    auto* grpNomes = new QGroupBox(QStringLiteral(" Servidor / Estabelecimento / CBO / Procedimento / Paciente "), this);
    (new QVBoxLayout(grpNomes))->addWidget(lblNomes);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    // Set after the caption, because setting a button's text resets its shortcut.
    btnGravar->setShortcut(QKeySequence(Qt::Key_F4));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grp);
    principal->addLayout(linhaDeBotoes({btnIncluir, btnExcluir}));
    principal->addWidget(grdItens);
    principal->addWidget(grpNomes);
    principal->addLayout(linhaDeBotoes({btnGravar, btnFechar}));
    mskCompetencia->installEventFilter(this);
    // Changing the mask from code raises no FocusOut, so the click has to run mskCompetenciaExit
    // itself to save what is pending and load the new month.
    connect(btnAnterior, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskCompetencia, false);
        mskCompetenciaExit();
    });
    connect(btnProximo, &QToolButton::clicked, this, [this] {
        TFuncaoGeral::MudaCompetencia(mskCompetencia, true);
        mskCompetenciaExit();
    });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmCadProcedimentos::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadProcedimentos::btnExcluirClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCadProcedimentos::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // The row serves as index into linhas. It is -1 when no cell is current, and linhas may
    // already be shorter than the grid while MostraLista is still to run, hence both bounds.
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha < 0 || linha >= linhas.size()) return lblNomes->clear();
        const TLinha& l = linhas.at(linha);
        lblNomes->setText(QStringList{l.nomeFunc, l.nomeEstab, l.cbo, l.nomeProced, l.nomePac}.join(QStringLiteral(" / ")));
    });
    // Service and classification depend on the procedure, so typing another code drops them.
    // textEdited fires for the user's typing only; setText and clear from code do not come through
    // here.
    connect(edtProced, &QLineEdit::textEdited, this, [this] {
        edtServico->clear();
        edtNomeServico->clear();
        edtClassif->clear();
        edtNomeClassif->clear();
    });
}

// Turns the mask into the form kept in VSPROCED.COMP by reading it as the first day of the month:
// "09/2018" becomes 01/09/2018 and then "201809". An incomplete or impossible month gives an empty
// string, which callers take as "no competence".
QString TfrmCadProcedimentos::Competencia() const
{
    QDate d;
    const QString texto = QStringLiteral("01/") + mskCompetencia->text();
    if (!TFuncaoGeral::DataValida(texto)) return QString();
    d = TFuncaoGeral::TextoParaData(texto);
    return d.toString(QStringLiteral("yyyyMM"));
}

void TfrmCadProcedimentos::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Has to come before CarregaLista, which reads the competence from the mask.
    TFuncaoGeral::CompetenciaAtual(mskCompetencia, 1);
    if (dmConexao) {
        edtUnidade->setText(dmConexao->CodigoUnidade);
        edtNomeUnidade->setText(dmConexao->NomeUnidade);
    }
    // The session date goes before the clock of the machine, which is used only when no valid
    // session date exists.
    edtData->setText(TFuncaoGeral::FormataData(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate()));
    edtQtd->setText(QStringLiteral("1"));
    // The permission is looked up under the class name, so renaming the class changes which
    // permission applies. The three click handlers test the flag again besides the disabled
    // buttons.
    somenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), QString(), QStringLiteral("1"));
    btnGravar->setEnabled(!somenteLeitura);
    btnExcluir->setEnabled(!somenteLeitura);
    btnIncluir->setEnabled(!somenteLeitura);
    CarregaLista();
    // A read-only user lands on the last line, which also shows its names below the grid; anyone
    // else goes on to the server field through mskCompetenciaExit.
    if (somenteLeitura)
        grdItens->setCurrentCell(grdItens->rowCount() - 1, 0);
    else
        mskCompetenciaExit();
}

// Replaces linhas with what the database holds for the competence. Both lists are emptied first,
// so unsaved additions and removals are lost: that is how a refused save is undone. With an
// invalid competence the grid ends up empty.
void TfrmCadProcedimentos::CarregaLista()
{
    linhas.clear();
    removidos.clear();
    const QString comp = Competencia();
    if (!comp.isEmpty()) {
        QVariantList p{comp};
        // The columns are read by position below, from 0 (COD) to 15 (patient name), so a change
        // here must be matched there. Establishment, server and patient are optional and use LEFT
        // JOIN; the procedure uses an inner join, so a line without one in PROCEDNOVO is not
        // listed.
        QString sql = QStringLiteral(
            "SELECT V.COD, V.COMP, V.UNID, V.ESTAB, V.CBO, V.PROCEDNOVO, V.ID_SERVICO, V.ID_CLASSIFICACAO, V.FUNC, V.QTD, V.DATA, "
            "V.PAC_COD, E.NFANTASIA, P.NOME, F.NOME, PA.NOME_PACIENTES FROM VSPROCED V "
            "JOIN PROCEDNOVO P ON P.CODIGO = V.PROCEDNOVO LEFT JOIN ESTAB E ON E.COD = V.ESTAB "
            "LEFT JOIN FUNCIONARIOS F ON F.COD = V.FUNC LEFT JOIN PACIENTES PA ON PA.CODI_PACIENTES = V.PAC_COD "
            "WHERE V.COMP = ?");
        // One placeholder for each permitted unit, its value appended after the competence in the
        // same order: units 3 and 7 give IN (?,?) with the values comp, 3, 7.
        if (!administrador()) {
            QStringList marcas;
            for (const qint64 u : unidadesPermitidas()) {
                marcas << QStringLiteral("?");
                p << u;
            }
            // IN () is not valid SQL, so a user without units gets a condition that is never true
            // and sees no lines.
            sql += marcas.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND V.UNID IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        sql += QStringLiteral(" ORDER BY V.COD");
        for (const QVariantList& r : con().select(sql, p)) {
            TLinha l;
            l.cod = r.at(0).toLongLong();
            l.comp = r.at(1).toString();
            // Unit, establishment, server and patient stay QVariant, so that a NULL in the
            // database is not turned into 0.
            l.unid = r.at(2);
            l.estab = r.at(3);
            l.cbo = r.at(4).toString();
            l.proced = r.at(5).toString();
            l.servico = r.at(6).toString();
            l.classif = r.at(7).toString();
            l.func = r.at(8);
            l.qtd = r.at(9).toInt();
            l.data = r.at(10).toDate();
            l.pac = r.at(11);
            l.nomeEstab = r.at(12).toString();
            l.nomeProced = r.at(13).toString();
            l.nomeFunc = r.at(14).toString();
            l.nomePac = r.at(15).toString();
            linhas << l;
        }
    }
    MostraLista();
}

// Redraws the whole grid from linhas. The rows must keep the order of linhas, because the
// selection and the removal use the row number as index.
void TfrmCadProcedimentos::MostraLista()
{
    grdItens->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinha& l = linhas.at(i);
        const QStringList c{l.estab.toString(), l.cbo, l.proced, l.servico, QString::number(l.qtd), TFuncaoGeral::FormataData(l.data),
                            l.pac.toString()};
        // The table owns its items and deletes the one it replaces, so redrawing over old cells
        // leaks nothing.
        for (int j = 0; j < c.size(); ++j) grdItens->setItem(i, j, new QTableWidgetItem(c.at(j)));
    }
}

// A removed stored line is gone from linhas and remembered only in removidos, while a new line is
// known by cod 0, hence two tests. A line added and removed again before saving leaves nothing
// pending.
bool TfrmCadProcedimentos::Pendente() const
{
    if (!removidos.isEmpty()) return true;
    for (const TLinha& l : linhas)
        if (l.cod == 0) return true;
    return false;
}

// Runs when the mask loses focus, after the month buttons and on opening. An invalid competence
// stops it before anything is saved, cleared or reloaded.
void TfrmCadProcedimentos::mskCompetenciaExit()
{
    if (Competencia().isEmpty()) return;
    // Must precede CarregaLista, which empties both lists. The mask may already show another
    // month, but each line carries the comp it was added under and is stored with that one.
    if (Pendente()) SalvaPendencias(true);
    for (QLineEdit* e : {edtEstab, edtNomeEstab, edtCBO, edtNomeCBO, edtProced, edtNomeProced, edtServidor, edtNomeServidor}) e->clear();
    CarregaLista();
    edtServidor->setFocus();
}

void TfrmCadProcedimentos::edtUnidadeExit()
{
    if (edtUnidade->text().trimmed().isEmpty()) return edtNomeUnidade->clear();
    // The unit is only looked up here; whether the user may record for it is decided in
    // btnIncluirClick.
    const QVariant nome = valor(QStringLiteral("SELECT NFAN FROM UPS WHERE COD = ?"), {edtUnidade->text().trimmed().toLongLong()});
    if (nome.isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum registro encontrado para %1.").arg(edtUnidade->text().trimmed()), edtUnidade);
        edtUnidade->clear();
        edtNomeUnidade->clear();
        return;
    }
    edtNomeUnidade->setText(nome.toString());
}

// Checks that the server works in the unit now in edtUnidade and is not inactive. On refusal the
// code stays for correction and the name is left blank.
void TfrmCadProcedimentos::edtServidorExit()
{
    const QString codigo = edtServidor->text().trimmed();
    // m_entrada is the text the field had when it got the focus. A different server may have other
    // CBOs, so the CBO is dropped only when the code really changed.
    if (codigo != m_entrada) {
        edtCBO->clear();
        edtNomeCBO->clear();
    }
    if (codigo.isEmpty()) return edtNomeServidor->clear();
    // An unchanged code that already has its name needs no queries. If the name is blank, as after
    // a refusal, the checks run again even though the code is the same.
    if (codigo == m_entrada && !edtNomeServidor->text().isEmpty()) return;
    if (valor(QStringLiteral("Select first 1 e.codfunc from funcesp e where e.codfunc = ? and e.unid = ?"),
              {codigo.toLongLong(), edtUnidade->text().trimmed().toLongLong()})
            .isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este servidor não pertence a esta unidade."), edtServidor);
        edtNomeServidor->clear();
        return;
    }
    // Only "N" refuses; a null or any other value counts as active.
    if (valor(QStringLiteral("select ativo from funcionarios where cod = ?"), {codigo.toLongLong()}).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor inativo, impossivel digitar BPA."), edtServidor);
        edtNomeServidor->clear();
        return;
    }
    edtNomeServidor->setText(valor(QStringLiteral("select nome from funcionarios where cod = ?"), {codigo.toLongLong()}).toString());
}

void TfrmCadProcedimentos::edtEstabExit()
{
    const QString codigo = edtEstab->text().trimmed();
    if (codigo.isEmpty()) return edtNomeEstab->clear();
    // Only establishments without an end date are found, so a closed one and a code that does not
    // exist both come back null and get the same message.
    const QVariant nome = valor(QStringLiteral("select nfantasia from estab where cod = ? and dtfim is null"), {codigo.toLongLong()});
    if (nome.isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este estabelecimento está desativado.\rVerifique a Data de Fim das Atividades."), edtEstab);
        edtEstab->clear();
        edtNomeEstab->clear();
        return;
    }
    edtNomeEstab->setText(nome.toString());
}

// Saves typing when the server has exactly one CBO in this unit: it is filled in and the focus
// moves on to the procedure. With none or several the user chooses.
void TfrmCadProcedimentos::edtCBOEnter()
{
    if (edtServidor->text().trimmed().isEmpty()) return;
    const auto cbos = con().select(QStringLiteral("Select distinct cbo from funcesp where codfunc = ? and unid = ?"),
                                   {edtServidor->text().trimmed().toLongLong(), edtUnidade->text().trimmed().toLongLong()});
    if (cbos.size() != 1) return;
    edtCBO->setText(cbos.first().first().toString());
    // Called directly to bring the description, since setText runs no exit handler.
    edtCBOExit();
    edtProced->setFocus();
}

void TfrmCadProcedimentos::edtCBOExit()
{
    // Cleared first, so that a blank or unknown code ends without a name; an unknown code raises
    // no message here.
    edtNomeCBO->clear();
    const QString cbo = edtCBO->text().trimmed();
    if (cbo.isEmpty()) return;
    const auto r = con().select(QStringLiteral("Select descricao, ativo from cbo where codigo = ?"), {cbo});
    if (r.isEmpty()) return;
    edtNomeCBO->setText(r.first().at(0).toString());
    if (r.first().at(1).toString() == QLatin1String("N")) TFuncaoGeral::Mensagem(QStringLiteral("C.B.O. inativo. Não será aceito"), edtCBO);
}

// Accepts only active procedures whose code starts with 010201. A name in edtNomeProced is what
// btnIncluirClick later takes as the sign that a procedure was found, so every refusal clears it.
void TfrmCadProcedimentos::edtProcedExit()
{
    const QString codigo = edtProced->text().trimmed();
    if (codigo.isEmpty()) return edtNomeProced->clear();
    const QVariant nome = valor(QStringLiteral("select nome from procednovo where ativo = 'S' and codigo like '010201%' and codigo = ?"),
                                {codigo});
    if (nome.isNull()) {
        // A procedure of the table that is not of the surveillance group is told so.
        const bool outroGrupo =
            !valor(QStringLiteral("select nome from procednovo where ativo = 'S' and codigo = ?"), {codigo}).isNull();
        TFuncaoGeral::Mensagem(outroGrupo ? QStringLiteral("Este procedimento não é de vigilância sanitária.")
                                          : QStringLiteral("Nenhum registro encontrado para %1.").arg(codigo),
                               edtProced);
        edtProced->clear();
        edtNomeProced->clear();
        return;
    }
    edtNomeProced->setText(nome.toString());
    // A procedure that asks for no CBO locks the field and empties it, so that a CBO left from the
    // previous item does not go into the line. btnIncluirClick and btnGravarClick unlock it again
    // for the next item.
    const bool exige = TFuncaoLocal::ExigeCBO(codigo);
    edtCBO->setEnabled(exige);
    if (!exige) {
        edtCBO->clear();
        edtNomeCBO->clear();
    }
    TFuncaoLocal::VerificaComplexidade(edtUnidade->text().trimmed().toInt(), codigo);
}

// Entering the field starts the choice over: service and classification are cleared, and a
// procedure with a single active service gets it filled in. The focus then goes to the
// classification, whose own Enter handler may fill that as well; with one service and one
// classification the user lands straight on the patient.
void TfrmCadProcedimentos::edtServicoEnter()
{
    if (edtProced->text().trimmed().isEmpty()) return;
    edtServico->clear();
    edtNomeServico->clear();
    edtClassif->clear();
    edtNomeClassif->clear();
    // DISTINCT because the table holds a row for each pair of service and classification; one
    // service with three classifications must count as one.
    const auto r = con().select(QStringLiteral("SELECT DISTINCT PR.ID_SERVICO, S.DESCRICAO FROM PROCEDNOVO_SERV_CLAS PR "
                                               "JOIN SERVICO S ON S.ID = PR.ID_SERVICO WHERE PR.ID_PROCEDNOVO = ? AND S.ATIVO = 'S' "
                                               "ORDER BY PR.ID_SERVICO"),
                                {edtProced->text().trimmed()});
    if (r.size() != 1) return;
    edtServico->setText(r.first().at(0).toString());
    edtNomeServico->setText(r.first().at(1).toString());
    edtClassif->setFocus();
}

// The second half of the chain begun in edtServicoEnter. It needs the service, as the
// classifications offered are those that link this procedure to that service.
void TfrmCadProcedimentos::edtClassifEnter()
{
    if (edtServico->text().trimmed().isEmpty()) return;
    edtClassif->clear();
    edtNomeClassif->clear();
    const auto r = con().select(QStringLiteral("SELECT PR.ID_CLASSIFICACAO, CLAS.DESCRICAO FROM PROCEDNOVO_SERV_CLAS PR "
                                               "JOIN SERVICO_CLASSIFICACAO CLAS ON CLAS.ID_SERVICO = PR.ID_SERVICO "
                                               "AND CLAS.ID_CLASSIFICACAO = PR.ID_CLASSIFICACAO "
                                               "WHERE PR.ID_PROCEDNOVO = ? AND PR.ID_SERVICO = ? ORDER BY PR.ID_CLASSIFICACAO"),
                                {edtProced->text().trimmed(), edtServico->text().trimmed()});
    if (r.size() != 1) return;
    edtClassif->setText(r.first().at(0).toString());
    edtNomeClassif->setText(r.first().at(1).toString());
    edtPaciente->setFocus();
}

void TfrmCadProcedimentos::edtServicoExit()
{
    const QString codigo = edtServico->text().trimmed();
    // Only refreshes the description; an unknown code shows a blank name, without a message.
    edtNomeServico->setText(codigo.isEmpty() ? QString()
                                             : valor(QStringLiteral("SELECT DESCRICAO FROM SERVICO WHERE ID = ?"), {codigo}).toString());
}

void TfrmCadProcedimentos::edtClassifExit()
{
    const QString codigo = edtClassif->text().trimmed();
    // A classification code has meaning only within its service, so the lookup uses both.
    edtNomeClassif->setText(codigo.isEmpty() ? QString()
                                             : valor(QStringLiteral("SELECT DESCRICAO FROM SERVICO_CLASSIFICACAO WHERE ID_SERVICO = ? "
                                                                    "AND ID_CLASSIFICACAO = ?"),
                                                     {edtServico->text().trimmed(), codigo})
                                                   .toString());
}

void TfrmCadProcedimentos::edtPacienteExit()
{
    const QString codigo = edtPaciente->text().trimmed();
    edtNomePaciente->setText(codigo.isEmpty() ? QString()
                                              : valor(QStringLiteral("Select nome_pacientes from pacientes where codi_pacientes = ?"),
                                                      {codigo.toLongLong()})
                                                    .toString());
}

void TfrmCadProcedimentos::edtDataExit()
{
    // The check can end in EAbort. It is swallowed here because this runs from the event filter,
    // and an exception must not travel through Qt's event handling; btnIncluirClick makes the same
    // call and does stop on it.
    try {
        TFuncaoGeral::ValidaDataCompetencia(edtData, mskCompetencia);
    } catch (const EAbort&) {
    }
}

// Checks the fields and adds a line in memory; the database is written later by SalvaPendencias.
// The checks end at the first that fails, with linhas untouched.
void TfrmCadProcedimentos::btnIncluirClick()
{
    if (somenteLeitura) return;
    const QString comp = Competencia();
    if (comp.isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida."), mskCompetencia);
    if (edtNomeProced->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Procedimento inválido."), edtProced);
    const QString proced = edtProced->text().trimmed();
    // Tests the code itself and not its name: the first six characters must be 010201, so
    // 0102010072 passes and 0301010072 does not.
    if (proced.left(6) != QLatin1String("010201"))
        return TFuncaoGeral::Mensagem(QStringLiteral("Este procedimento não é de vigilância sanitária."), edtProced);
    const QString cbo = edtCBO->text().trimmed();
    // A blank CBO is fine unless the procedure demands one. A filled one must be linked to the
    // procedure in PROCEDNOVO_CBO, and the procedure be active.
    if (cbo.isEmpty()) {
        if (TFuncaoLocal::ExigeCBO(proced))
            return TFuncaoGeral::Mensagem(QStringLiteral("O CBO não pode ser vazio para este procedimento."), edtCBO);
    } else if (valor(QStringLiteral("SELECT FIRST 1 P.CODIGO FROM PROCEDNOVO P JOIN PROCEDNOVO_CBO PC ON PC.PROCED_COD = P.CODIGO "
                                    "WHERE P.ATIVO = 'S' AND PC.COD_CBO = ? AND P.CODIGO = ?"),
                     {cbo, proced})
                   .isNull()) {
        return TFuncaoGeral::Mensagem(QStringLiteral("Esse procedimento não está vinculado ao C.B.O. selecionado."), edtCBO);
    }
    // The unit field accepts any existing unit, so the permission is tested here, before the line
    // exists.
    const QString unidade = edtUnidade->text().trimmed();
    if (unidade.isEmpty() || !unidadePermitida(unidade.toLongLong()))
        return TFuncaoGeral::Mensagem(QStringLiteral("Unidade não permitida para este usuário."), edtUnidade);
    if (TFuncaoLocal::CompetenciaBPAEncerrada(unidade, comp, true)) return;
    try {
        TFuncaoGeral::ValidaDataCompetencia(edtData, mskCompetencia);
    } catch (const EAbort&) {
        return;
    }
    // toInt gives 0 for an empty text and for a number too large for an int, so one test refuses
    // these along with a typed 0.
    const int qtd = edtQtd->text().trimmed().toInt();
    if (qtd <= 0) return TFuncaoGeral::Mensagem(QStringLiteral("Informe a quantidade."), edtQtd);
    // cod is not assigned: a line with cod 0 is what Pendente and SalvaPendencias take as new.
    TLinha l;
    // The competence is fixed in the line now, so moving the mask to another month before saving
    // does not move the line.
    l.comp = comp;
    l.proced = proced;
    l.unid = unidade.toLongLong();
    l.qtd = qtd;
    l.data = TFuncaoGeral::TextoParaData(edtData->text());
    l.servico = edtServico->text().trimmed();
    l.classif = edtClassif->text().trimmed();
    l.estab = nulo(edtEstab->text());
    l.cbo = cbo;
    l.func = nulo(edtServidor->text());
    l.pac = nulo(edtPaciente->text());
    // The names are for display under the grid only; SalvaPendencias stores just the codes.
    l.nomeEstab = edtNomeEstab->text();
    l.nomeProced = edtNomeProced->text();
    l.nomeFunc = edtNomeServidor->text();
    l.nomePac = edtNomePaciente->text();
    linhas << l;
    MostraLista();
    // Selecting the new last row also brings its names into lblNomes.
    grdItens->setCurrentCell(int(linhas.size()) - 1, 0);
    edtQtd->setText(QStringLiteral("1"));
    // Server, establishment, CBO, unit and date are kept, so several procedures of one visit can
    // be entered in a row.
    for (QLineEdit* e : {edtProced, edtNomeProced, edtServico, edtNomeServico, edtClassif, edtNomeClassif, edtPaciente, edtNomePaciente})
        e->clear();
    edtCBO->setEnabled(true);
    edtEstab->setFocus();
}

// The closed competence of the line's own unit refuses the removal, and a
// line of a unit the user may not record stays.
void TfrmCadProcedimentos::btnExcluirClick()
{
    if (somenteLeitura) return;
    if (linhas.isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Nenhum item para excluir."));
    const int i = grdItens->currentRow();
    // currentRow is -1 when nothing is selected.
    if (i < 0 || i >= linhas.size()) return;
    const TLinha& l = linhas.at(i);
    // Permission and closed competence are judged by the line's own unit and month, not by the
    // fields above, which may show others by now.
    if (!unidadePermitida(l.unid)) return TFuncaoGeral::Mensagem(QStringLiteral("Unidade não permitida para este usuário."));
    if (TFuncaoLocal::CompetenciaBPAEncerrada(l.unid.toString(), l.comp, true)) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Only a stored line needs a DELETE later; one with cod 0 just vanishes. l refers into linhas,
    // so its code must be read before removeAt.
    if (l.cod) removidos << l.cod;
    linhas.removeAt(i);
    MostraLista();
}

// Writes the removals and the new lines in one transaction, so either all of them are stored or
// none. With Pergunta the user is asked first, and any answer but yes reloads the list and so
// drops the changes.
bool TfrmCadProcedimentos::SalvaPendencias(bool Pergunta)
{
    if (!Pendente()) return false;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        CarregaLista();
        return false;
    }
    QVector<int> novos;
    try {
        auto tr = con().startTransaction();
        for (const qint64 cod : removidos) tr->execute(QStringLiteral("DELETE FROM VSPROCED WHERE COD = ?"), {cod});
        for (TLinha& l : linhas) {
            if (l.cod) continue;
            // The distance from the start of the vector is the index; it holds because the loop
            // never adds or removes lines. It is noted before the code is assigned, so a failure
            // in the INSERT is covered too.
            novos << int(&l - linhas.data());
            // The code is taken before the INSERT and kept in the line, so that after the commit
            // it no longer counts as pending and can be removed by its code without a reload.
            l.cod = tr->nextGeneratorValue(QStringLiteral("GEN_VSPROCED"));
            // Empty CBO, service and classification go in as NULL; establishment, server and
            // patient were already made null by nulo().
            tr->execute(QStringLiteral("INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, CBO, PROCEDNOVO, ID_SERVICO, ID_CLASSIFICACAO, FUNC, "
                                       "QTD, DATA, PAC_COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {l.cod, l.comp, l.unid, l.estab, l.cbo.isEmpty() ? QVariant() : QVariant(l.cbo), l.proced,
                         l.servico.isEmpty() ? QVariant() : QVariant(l.servico), l.classif.isEmpty() ? QVariant() : QVariant(l.classif),
                         l.func, l.qtd, l.data, l.pac});
        }
        tr->commit();
        // Only after the commit: if it fails, the removals are still there for the next attempt.
        removidos.clear();
    } catch (const std::exception& e) {
        // Nothing was written: the lines stay pending as they were.
        for (const int i : novos) linhas[i].cod = 0;
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSPROCED"), QStringLiteral("Não foi possível gravar os procedimentos."));
        return false;
    }
    return false;
}

void TfrmCadProcedimentos::btnGravarClick()
{
    if (somenteLeitura) return;
    // No question here, since the click is already the answer. The list is not reloaded; the saved
    // lines stay on screen with their new codes.
    SalvaPendencias(false);
    for (QLineEdit* e : {edtEstab, edtNomeEstab, edtCBO, edtNomeCBO, edtProced, edtNomeProced}) e->clear();
    edtCBO->setEnabled(true);
    edtUnidade->setFocus();
}

// Opens the search that belongs to the field and puts the chosen code into it. Each query names
// its columns COD and NOME, so the common end can read them without knowing the table.
void TfrmCadProcedimentos::Pesquisa(QLineEdit* edit)
{
    TfrmPesq_Generica p;
    QString sql, noun, titulo;
    QString chave = QStringLiteral("COD"), nome = QStringLiteral("NOME");
    const QVariant unidade = edtUnidade->text().trimmed().toLongLong();
    if (edit == edtUnidade) {
        sql = QStringLiteral("SELECT COD, NFAN AS NOME FROM UPS ORDER BY NFAN");
        noun = QStringLiteral("UPS");
        titulo = QStringLiteral("Nome da UPS");
    } else if (edit == edtServidor) {
        // Offers active servers of the unit in the field, the same bond that edtServidorExit
        // checks. %1 gets a number, never the typed text.
        sql = QStringLiteral("SELECT DISTINCT F.COD, F.NOME FROM FUNCIONARIOS F JOIN FUNCESP E ON E.CODFUNC = F.COD "
                             "WHERE F.ATIVO = 'S' AND E.UNID = %1 ORDER BY F.NOME")
                  .arg(unidade.toLongLong());
        noun = QStringLiteral("Servidor");
        titulo = QStringLiteral("Nome do Servidor");
    } else if (edit == edtEstab) {
        sql = QStringLiteral("SELECT COD, NFANTASIA AS NOME FROM ESTAB ORDER BY NFANTASIA");
        noun = QStringLiteral("Estabelecimentos");
        titulo = QStringLiteral("Nome do Estabelecimento");
    } else if (edit == edtCBO) {
        // A CBO with a null ativo counts as active. Without a server the CBOs of all servers are
        // offered, and DISTINCT removes the repeats that the join brings.
        sql = QStringLiteral("Select distinct c.codigo as COD, c.descricao as NOME from cbo c inner join funcesp e on c.codigo = e.cbo "
                             "where (c.ativo is null or c.ativo = 'S')");
        if (!edtServidor->text().trimmed().isEmpty())
            sql += QStringLiteral(" and E.CODFUNC = %1").arg(edtServidor->text().trimmed().toLongLong());
        noun = QStringLiteral("CBO");
        titulo = QStringLiteral("Descrição do CBO");
    } else if (edit == edtProced) {
        sql = QStringLiteral("SELECT CODIGO AS COD, NOME, COMPLEX FROM PROCEDNOVO WHERE ATIVO = 'S' AND CODIGO LIKE '010201%' ORDER BY NOME");
        noun = QStringLiteral("Procedimentos de Vigilância [010201]");
        titulo = QStringLiteral("Nome do Procedimento");
    } else if (edit == edtServico || edit == edtClassif) {
        const QString proced = edtProced->text().trimmed();
        // One branch serves both fields: the service needs a procedure, the classification needs a
        // service as well, and the first one missing gets the message.
        const bool servico = edit == edtServico;
        if (proced.isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não selecionado."), edtProced);
        if (!servico && edtServico->text().trimmed().isEmpty())
            return TFuncaoGeral::Mensagem(QStringLiteral("Serviço não selecionado."), edtServico);
        // Codes of the procedure's own table: digits only, so written as they are.
        static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
        // The codes are placed between quotes in the SQL text below, so anything but digits ends
        // the search without opening it.
        if (!numero.match(proced).hasMatch() || (!servico && !numero.match(edtServico->text().trimmed()).hasMatch())) return;
        sql = servico ? QStringLiteral("SELECT DISTINCT PR.ID_SERVICO AS COD, S.DESCRICAO AS NOME FROM PROCEDNOVO_SERV_CLAS PR "
                                       "JOIN SERVICO S ON S.ID = PR.ID_SERVICO WHERE PR.ID_PROCEDNOVO = '%1' AND S.ATIVO = 'S' "
                                       "ORDER BY PR.ID_SERVICO")
                            .arg(proced)
                      : QStringLiteral("SELECT PR.ID_CLASSIFICACAO AS COD, CLAS.DESCRICAO AS NOME FROM PROCEDNOVO_SERV_CLAS PR "
                                       "JOIN SERVICO_CLASSIFICACAO CLAS ON CLAS.ID_SERVICO = PR.ID_SERVICO "
                                       "AND CLAS.ID_CLASSIFICACAO = PR.ID_CLASSIFICACAO WHERE PR.ID_PROCEDNOVO = '%1' "
                                       "AND PR.ID_SERVICO = '%2' ORDER BY PR.ID_CLASSIFICACAO")
                            .arg(proced, edtServico->text().trimmed());
        noun = servico ? QStringLiteral("Serviços") : QStringLiteral("Classificação");
        titulo = servico ? QStringLiteral("Descrição do Serviço") : QStringLiteral("Descrição da Classificação");
    } else if (edit == edtPaciente) {
        // Patients have a search window of their own, so this branch returns before the generic
        // one. The exit handler is called by hand to fetch the name, and an empty code leaves the
        // field as it was.
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) {
            edtPaciente->setText(codigo);
            edtPacienteExit();
            edtQtd->setFocus();
        }
        return;
    } else {
        return;
    }
    p.AdicionaColuna(chave, QStringLiteral("Código"), QStringLiteral("C"), 80);
    p.AdicionaColuna(nome, titulo, QString(), 300);
    // Only the procedure query returns COMPLEX, so only that search gets the third column.
    if (edit == edtProced) p.AdicionaColuna(QStringLiteral("COMPLEX"), QStringLiteral("Complexidade"), QString(), 90);
    const QString codigo = p.Pesquisa(noun, chave, nome, sql, false);
    // An empty code means nothing was chosen; the field keeps its text.
    if (codigo.isEmpty()) return;
    edit->setText(codigo);
    edit->setFocus();
}

// The single entry point for the fields that installed the filter. F2 is consumed; focus events
// are handled and then passed on, because the edit needs them for its own cursor and selection.
bool TfrmCadProcedimentos::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        Pesquisa(edit);
        return true;
    }
    if (edit && event->type() == QEvent::FocusIn) {
        // Taken before the Enter handlers run, since they may change the field; edtServidorExit
        // compares against it.
        m_entrada = edit->text().trimmed();
        if (edit == edtCBO) edtCBOEnter();
        else if (edit == edtServico) edtServicoEnter();
        else if (edit == edtClassif) edtClassifEnter();
        else if (edit == edtData && TFuncaoGeral::DataVazia(edtData->text()))
            edtData->setText(TFuncaoGeral::FormataData(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate()));
    }
    // Each field has its own check on leaving. The handlers also run when the focus is moved by
    // code, as after a field was filled automatically.
    if (edit && event->type() == QEvent::FocusOut) {
        if (edit == mskCompetencia) mskCompetenciaExit();
        else if (edit == edtUnidade) edtUnidadeExit();
        else if (edit == edtServidor) edtServidorExit();
        else if (edit == edtEstab) edtEstabExit();
        else if (edit == edtCBO) edtCBOExit();
        else if (edit == edtProced) edtProcedExit();
        else if (edit == edtServico) edtServicoExit();
        else if (edit == edtClassif) edtClassifExit();
        else if (edit == edtPaciente) edtPacienteExit();
        else if (edit == edtData) edtDataExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
