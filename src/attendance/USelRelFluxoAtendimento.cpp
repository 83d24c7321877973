/*
 * Lets the user choose a stage, a period, a professional and an order, and prints the matching
 * attendances. MontaSQL turns the controls into one SQL text and a list of values in step with its
 * question marks; spbtnImprimirClick loads both into the report's dataset and shows the report if
 * there are rows. The professional can be typed or picked in a search window, and both ways end in
 * edtCodProfissionalExit, which looks up the name. Only the code takes part in the query.
 */
#include "USelRelFluxoAtendimento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URecepcaoRegras.h"
#include "URelFluxoAtendimento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSelRelFluxoAtendimento);

TfrmSelRelFluxoAtendimento::TfrmSelRelFluxoAtendimento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSelRelFluxoAtendimento"));
    setWindowTitle(QStringLiteral("Fluxo Atendimento"));
    FormStyle = fsNormal;

    cboTipo = componente<QComboBox>(this, "cboTipo");
    // MontaSQL decides by index, not by text, so the order of these items must agree with
    // tpTriagem and tpConsulta.
    cboTipo->addItems({QStringLiteral("RECEPÇÃO"), QStringLiteral("TRIAGEM"), QStringLiteral("CONSULTA")});
    dtpInicio = componente<QDateEdit>(this, "dtpInicio");
    dtpTermino = componente<QDateEdit>(this, "dtpTermino");
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDate(QDate::currentDate());
    }
    edtCodProfissional = componente<QLineEdit>(this, "edtCodProfissional");
    // Digits only, and at most 18 of them, which always fits the 64-bit integer that toLongLong
    // returns. An empty field is accepted and means no filter.
    edtCodProfissional->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), edtCodProfissional));
    edtCodProfissional->setMaximumWidth(90);
    edtNomeProfissional = componente<QLineEdit>(this, "edtNomeProfissional");
    edtNomeProfissional->setReadOnly(true);
    edtNomeProfissional->setFocusPolicy(Qt::NoFocus);
    spbtnPesqProfissional = botao<QToolButton>(this, "spbtnPesqProfissional", QStringLiteral("..."));
    spbtnPesqProfissional->setToolTip(QStringLiteral("Pesquisar profissional"));
    cboOrdenar = componente<QComboBox>(this, "cboOrdenar");
    // The position of each item selects the entry at the same position of ordens in MontaSQL; add
    // or move them in both places.
    cboOrdenar->addItems({QStringLiteral("NENHUM"), QStringLiteral("MAIS RECENTE PRIMEIRO"),
                          QStringLiteral("MAIS ANTIGO PRIMEIRO"), QStringLiteral("FAA"), QStringLiteral("PACIENTE"),
                          QStringLiteral("PROFISSIONAL")});
    spbtnImprimir = botao<QPushButton>(this, "spbtnImprimir", QStringLiteral("&Imprimir"));
    bbtnFechar = botao<QPushButton>(this, "bbtnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Tipo:"), cboTipo, this), 0, 0);
    g->addWidget(cboTipo, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Início:"), dtpInicio, this), 1, 0);
    g->addWidget(dtpInicio, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Término:"), dtpTermino, this), 1, 2);
    g->addWidget(dtpTermino, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Profissional:"), edtCodProfissional, this), 2, 0);
    auto* prof = new QHBoxLayout;
    prof->addWidget(edtCodProfissional);
    prof->addWidget(spbtnPesqProfissional);
    prof->addWidget(edtNomeProfissional, 1);
    g->addLayout(prof, 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Ordenar por:"), cboOrdenar, this), 3, 0);
    g->addWidget(cboOrdenar, 3, 1, 1, 3);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({spbtnImprimir, bbtnFechar}));
    resize(520, 200);

    edtCodProfissional->installEventFilter(this);
    connect(spbtnPesqProfissional, &QToolButton::clicked, this, &TfrmSelRelFluxoAtendimento::spbtnPesqProfissionalClick);
    connect(spbtnImprimir, &QPushButton::clicked, this, &TfrmSelRelFluxoAtendimento::spbtnImprimirClick);
    connect(bbtnFechar, &QPushButton::clicked, this, &TfrmSelRelFluxoAtendimento::bbtnFecharClick);
}

bool TfrmSelRelFluxoAtendimento::eventFilter(QObject* watched, QEvent* event)
{
    // Only observes the loss of focus. The event still goes to the base class, whose answer is
    // returned, so the edit handles it as usual.
    if (watched == edtCodProfissional && event->type() == QEvent::FocusOut) edtCodProfissionalExit();
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmSelRelFluxoAtendimento::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Set again on each show, although the constructor did so too: a window reopened on a later
    // day starts with that day, and a period typed earlier is dropped.
    dtpInicio->setDate(QDate::currentDate());
    dtpTermino->setDate(QDate::currentDate());
}

void TfrmSelRelFluxoAtendimento::edtCodProfissionalExit()
{
    try {
        const QString codigo = edtCodProfissional->text().trimmed();
        // Clearing the name here keeps the previous professional's name from standing beside an
        // emptied code.
        if (codigo.isEmpty() || !Conexao()) {
            edtNomeProfissional->clear();
            return;
        }
        // For display only. Whatever the lookup returns, the code stays in its field and MontaSQL
        // filters by it.
        edtNomeProfissional->setText(
            Conexao()->selectValue(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE COD = ?"), {codigo.toLongLong()}).toString());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    }
}

void TfrmSelRelFluxoAtendimento::spbtnPesqProfissionalClick()
{
    try {
        // The active professionals with an activity in the session's unit.
        const qint64 unidade = dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0;
        // One row per post: somebody with two active posts in the unit appears twice, told apart
        // by CBO and activity. A null FE.ATIVO counts as active, and the left join keeps posts
        // without a named activity.
        const QString sql = QStringLiteral(
            "SELECT F.COD AS Codigo, F.NOME AS Nome, FE.CBO AS CBO, AP.NOME AS Atividade "
            "FROM FUNCIONARIOS F "
            "JOIN FUNCESP FE ON FE.CODFUNC = F.COD "
            "LEFT JOIN ATIVIDADESP AP ON AP.COD = FE.CODESP "
            "WHERE F.ATIVO = 'S' AND COALESCE(FE.ATIVO, 'S') <> 'N' AND FE.UNID = ? "
            "ORDER BY F.NOME");
        TfrmPesq_Generica pesquisa;
        // Supplies the single question mark of the SQL, so it has to be set before ExecutaPesquisa
        // runs.
        pesquisa.Parametros = {unidade};
        pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Servidor"), QString(), 250);
        pesquisa.AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
        pesquisa.ExecutaPesquisa(QStringLiteral("Servidor (Consulta)"), QStringLiteral("Codigo"), QStringLiteral("Nome"), sql,
                                 QStringLiteral("Atividade"), QString());
        // No key came back, so the code and name already on the screen stay as they are.
        if (pesquisa.ChaveRetorno.isEmpty()) return;
        edtCodProfissional->setText(pesquisa.ChaveRetorno);
        // Called directly because setText causes no focus change, and the name would otherwise
        // stay that of the former code.
        edtCodProfissionalExit();
        cboOrdenar->setFocus(Qt::OtherFocusReason);
    } catch (const EAbort&) {
        // Passed on without a message, so an abort also stops whatever called this.
        throw;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    }
}

// The values must enter p in the order of their question marks in the text: both dates, then the
// professional, then the units of the session. A new condition needs its value added at the
// matching place.
void TfrmSelRelFluxoAtendimento::MontaSQL(QString& sql, QVariantList& p) const
{
    p.clear();
    // HORA is text in the form HHMM: "0930" becomes 09:30:00 of the attendance's day. The pattern
    // is tested before the cast, so a null, "9:30" or "2460" gives a null DATAHORAFAA and not a
    // conversion error that would end the whole query. The left joins keep attendances whose
    // patient, type or professional has no match.
    sql = QStringLiteral(
        "SELECT A.COD AS FAACOD, A.PAC AS PACCOD, P.NOME_PACIENTES AS NOMEPAC, A.MOT AS MOTIVOCONSULTA, "
        "T.NOME AS TIPO_ATEND, A.DATA AS DATAATENDIMENTO, A.MED AS MEDCOD, F.NOME AS NOMEFUNC, "
        "CASE WHEN A.HORA SIMILAR TO '([01][0-9]|2[0-3])[0-5][0-9]' THEN CAST(A.DATA || ' ' || "
        "SUBSTRING(A.HORA FROM 1 FOR 2) || ':' || SUBSTRING(A.HORA FROM 3 FOR 2) || ':00' AS TIMESTAMP) END AS DATAHORAFAA "
        "FROM ATENDNOVO A "
        "LEFT JOIN PACIENTES P ON P.CODI_PACIENTES = A.PAC "
        "LEFT JOIN TAB_NOME T ON T.SEQ = A.TIPOATEND_COD "
        "LEFT JOIN FUNCIONARIOS F ON F.COD = A.MED "
        "WHERE A.DATA BETWEEN ? AND ?");
    // BETWEEN includes both days; a start after the end simply matches nothing.
    p << dtpInicio->date() << dtpTermino->date();
    // The stage chosen: the FAAs that reached it, as the panel lists them.
    switch (cboTipo->currentIndex()) {
    case tpTriagem:
        sql += QStringLiteral(" AND A.TRIAGEM_INIC IS NOT NULL");
        break;
    case tpConsulta:
        // EXISTS and not a join, so an attendance with several started consultations is still
        // listed once.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM CONSULTANOVO C WHERE C.CODREP = A.COD AND C.INICIO IS NOT NULL)");
        break;
    default:
        // Reception is also the fallback for an index without a case, such as -1 when nothing is
        // selected. It means that triage has not begun: no triage times, and temperature, height
        // and weight null or zero, which COALESCE treats alike.
        sql += QStringLiteral(" AND COALESCE(A.TEMP, 0) = 0 AND COALESCE(A.ALTURA, 0) = 0 AND COALESCE(A.PESO, 0) = 0 "
                              "AND A.TRIAGEM_INIC IS NULL AND A.TRIAGEM_TERM IS NULL");
        break;
    }
    const QString profissional = edtCodProfissional->text().trimmed();
    if (!profissional.isEmpty()) {
        sql += QStringLiteral(" AND A.MED = ?");
        p << profissional.toLongLong();
    }
    // The session's allowed units, as the panel.
    if (!TFuncaoGeral::UsuarioMaster()) sql += TRecepcaoRegras::FiltroUnidadesSessao(QStringLiteral("A.UNID"), p);
    // Each entry but the first ends in a comma because TIPO_ATEND always follows: index 2 gives
    // "ORDER BY A.DATA ASC, TIPO_ATEND", index 0 just "ORDER BY TIPO_ATEND". Patient and
    // professional sort by code, not by name.
    static const char* const ordens[] = {"", "A.DATA DESC, ", "A.DATA ASC, ", "A.COD, ", "A.PAC, ", "A.MED, "};
    // Keeps the index inside the six entries; -1, the value of a combo without a selection,
    // becomes 0.
    const int o = std::clamp(cboOrdenar->currentIndex(), 0, 5);
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(ordens[o]) + QStringLiteral("TIPO_ATEND");
}

void TfrmSelRelFluxoAtendimento::spbtnImprimirClick()
{
    try {
        QString sql;
        QVariantList p;
        MontaSQL(sql, p);
        TfrmRelFluxoAtendimento rel;
        rel.qrlTituloRel->Text = QStringLiteral("RELATÓRIO DE FLUXO DE ATENDIEMNTO");
        // The dataset is closed before its text changes, and the values go in after the text they
        // belong to and before Open.
        rel.cdsPrincipal->Close();
        rel.cdsPrincipal->CommandText = sql;
        rel.cdsPrincipal->SetParams(p);
        rel.cdsPrincipal->Open();
        // An empty result ends here with a notice, and the preview is not opened.
        if (rel.cdsPrincipal->IsEmpty()) {
            Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Nenhum registro para exibir!."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const EAbort&) {
        throw;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    } catch (const std::exception& e) {
        // Catches the standard exceptions that the handlers above did not take; what() is read as
        // UTF-8 so that accents survive.
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

void TfrmSelRelFluxoAtendimento::bbtnFecharClick()
{
    fechaJanela();
}
