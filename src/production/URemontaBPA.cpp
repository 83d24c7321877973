/*
 * Rebuilds the rows of bpanovo for one month from six sources of production. A click checks the
 * typed month and the units to leave out, then in one transaction deletes the month's rows, reads
 * the sources through one union query, merges equal lines in memory and inserts the totals. Ages
 * outside a procedure's limits are listed in a log file and on screen, and a single finding
 * prevents the commit, so the former rows stay. FormShow must have run first, as it sets the log's
 * path. The delete and the query have to leave out the same units.
 */
#include "URemontaBPA.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only the administrator remounts, whichever way the window is reached.
const bool registrado = (TClassRegistry::Registra(QStringLiteral("TfrmRemontaBPA"), []() -> QWidget* {
                             // The check sits in the factory, before the window is built; a
                             // refused user gets the message and the caller a null pointer.
                             if (!TFuncaoGeral::UsuarioMaster()) {
                                 TFuncaoGeral::Mensagem(QStringLiteral("Usuário [")
                                                        + (dmConexao ? dmConexao->NomeUsuario : QString())
                                                        + QStringLiteral("] não tem Permissão para acessar esta tela"));
                                 return nullptr;
                             }
                             return new TfrmRemontaBPA();
                         }),
                         true);

// Completed years from the birth date to the line's date, as the production
// procedure counts them.
QString idadeEm(const QString& nasc, const QString& dia)
{
    // Month and day are compared as one number: born on 20 August 2000, seen on 10 August 2020,
    // 810 < 820 takes one year off 20 and gives 19. A null birth date makes the whole expression
    // null. Both arguments are pasted in as SQL text, so pass column names, not values.
    return QStringLiteral("(extract(year from %2) - extract(year from %1) - iif(extract(month from %2) * 100 + "
                          "extract(day from %2) < extract(month from %1) * 100 + extract(day from %1), 1, 0))")
        .arg(nasc, dia);
}

// Right-aligns a report column. A text that is too long loses its left end, so the columns that
// follow keep their place.
QString alinhado(const QString& texto, int largura)
{
    return texto.size() > largura ? texto.right(largura) : texto.rightJustified(largura, QLatin1Char(' '));
}

// One future row of bpanovo, holding the sum of the source lines that share procedure, cbo, age
// and unit. The cbo is a QVariant so that a blank one can be stored as null.
struct TLinhaBPA {
    QVariant cbo;
    QString proced;
    int idade = 0;
    qint64 qtd = 0;
    qint64 unid = 0;
};

}  // namespace

TfrmRemontaBPA::TfrmRemontaBPA(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRemontaBPA"));
    setWindowTitle(QStringLiteral("Remonta BPA"));
    edtCompetencia = componente<QLineEdit>(this, "edtCompetencia");
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    edtCompetencia->setMaximumWidth(80);
    sbtAnterior = botao<QToolButton>(this, "sbtAnterior", QStringLiteral("<"));
    sbtAnterior->setToolTip(QStringLiteral("Competência anterior"));
    sbtAnterior->setAccessibleName(QStringLiteral("Competência anterior"));
    sbtProximo = botao<QToolButton>(this, "sbtProximo", QStringLiteral(">"));
    sbtProximo->setToolTip(QStringLiteral("Próxima competência"));
    sbtProximo->setAccessibleName(QStringLiteral("Próxima competência"));
    edtUnidadesDesprezadas = componente<QLineEdit>(this, "edtUnidadesDesprezadas");
    ListaCodigos::Prepara(edtUnidadesDesprezadas, true);
    memInconsistencias = componente<QPlainTextEdit>(this, "memInconsistencias");
    memInconsistencias->setReadOnly(true);
    memInconsistencias->setTabChangesFocus(true);
    // Stays hidden until the first finding of a run, when RelatorioInconsistencias shows it and
    // widens the window.
    memInconsistencias->setVisible(false);
    ggProgresso = componente<QProgressBar>(this, "ggProgresso");
    ggProgresso->setValue(0);
    btnRemonta = botao<QPushButton>(this, "btnRemonta", QStringLiteral("Remonta"));
    btnFecha = botao<QPushButton>(this, "btnFecha", QStringLiteral("Fecha"));

    auto* g = new QGridLayout;
    auto* comp = new QHBoxLayout;
    comp->addWidget(sbtAnterior);
    comp->addWidget(edtCompetencia);
    comp->addWidget(sbtProximo);
    comp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Competência:"), edtCompetencia, this), 0, 0);
    g->addLayout(comp, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Unidades Desprezadas:"), edtUnidadesDesprezadas, this), 1, 0);
    g->addWidget(edtUnidadesDesprezadas, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnRemonta);
    botoes->addWidget(btnFecha);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(ggProgresso);
    v->addLayout(botoes);
    v->addWidget(memInconsistencias, 1);
    // The hidden memo does not count in the size hint, so the window opens only as high as the
    // fields, bar and buttons need.
    resize(212, sizeHint().height());

    connect(sbtAnterior, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompetencia, false); });
    connect(sbtProximo, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompetencia, true); });
    connect(btnRemonta, &QPushButton::clicked, this, &TfrmRemontaBPA::btnRemontaClick);
    connect(btnFecha, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRemontaBPA::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeralDatas::CompetenciaAtual(edtCompetencia, 10);
    const QDir dados(TConfigLocal::DataFolder());
    // Prefers the BPA folder when it already exists and falls back to EXP; the folder itself is
    // created only when a finding has to be written.
    const QString pasta = dados.exists(QStringLiteral("BPA")) ? QStringLiteral("BPA") : QStringLiteral("EXP");
    ArquivoLog = QDir(dados.filePath(pasta)).filePath(QStringLiteral("RemontaLog.txt"));
    const QVariant ultima = Conexao()->selectValue(QStringLiteral("select max(inic_valid) from procedregistro"));
    // The max over an empty table is null, and in that case no message is shown.
    if (ultima.isValid() && !ultima.isNull() && ultima.toDate() < QDate(2011, 1, 1))
        TFuncaoGeral::Mensagem(QStringLiteral("      Tabela de Procedimentos pode estar desatualizada.\r"
                                              "Ferramentas / Importação SUS / Consolidado -> Individualizado"));
}

// Opens one branch of the union with its source letter as the first column. The letter goes into
// the SQL unescaped, so it must be a fixed one.
QString TfrmRemontaBPA::SelectOrigem(const QString& origem)
{
    return QStringLiteral("Select '") + origem + QStringLiteral("' as origem, ");
}

// Reads a comma-separated list, skipping blank items: "12, ,7," gives 12 and 7. An empty text is
// valid and gives an empty list, meaning no unit is left out. One bad item empties the list and
// returns false, so the caller never works with half of it.
bool TfrmRemontaBPA::UnidadesDigitadas(const QString& texto, QList<qint64>& codigos)
{
    codigos.clear();
    for (const QString& item : texto.split(QLatin1Char(','))) {
        const QString t = item.trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        const qint64 c = t.toLongLong(&ok);
        // At most nine characters keep a code within a 32-bit integer, as 999999999 is below
        // 2147483647.
        if (!ok || c < 0 || t.size() > 9) {
            codigos.clear();
            return false;
        }
        codigos << c;
    }
    return true;
}

// Deletes, from both cross tables, rows whose procedure no longer exists in procednovo: the left
// join leaves p.codigo null exactly for those. Rows with a null proced_cod stay, since null never
// matches "in".
void TfrmRemontaBPA::LimpaCruzamentosOrfaos()
{
    for (const QString& tabela : {QStringLiteral("procednovo_cbo"), QStringLiteral("procednovo_cid")})
        TFuncaoConfig::ExecutaComando(QStringLiteral("delete from ") + tabela + QStringLiteral(
                                          " where proced_cod in (select c.proced_cod from ") + tabela
                                          + QStringLiteral(" c left join procednovo p on p.codigo = c.proced_cod "
                                                           "where p.codigo is null)"),
                                      true);
}

// Records one finding in the log and in the memo. The first call of a run also opens the log,
// enlarges the window and writes the headings. m_erro both tells that first call from later ones
// and makes btnRemontaClick skip the insert, so it must be reset before each run.
void TfrmRemontaBPA::RelatorioInconsistencias(const QString& procedimento, const QString& paciente,
                                              const QString& descricao)
{
    const QString competencia = edtCompetencia->text();
    if (!m_erro) {
        m_erro = true;
        QDir().mkpath(QFileInfo(ArquivoLog).absolutePath());
        // QFile takes a new name only while closed.
        m_log.close();
        m_log.setFileName(ArquivoLog);
        // Truncating leaves the log with the latest run that had findings. If it can't be opened,
        // the run goes on and the memo alone shows them.
        if (m_log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_log.write(TFuncaoGeral::Windows1252(QStringLiteral("Relatório de Inconsistências do BPA de ") + competencia
                                                  + QStringLiteral("\r\nProcedimento  Paciente  Descricao\r\n")));
        // Only a narrow window is enlarged; a size of 650 or more chosen by the user is kept.
        if (width() < 650) {
            resize(650, qMax(height(), 400));
            if (x() > 300) move(300, y());
        }
        memInconsistencias->setVisible(true);
        memInconsistencias->clear();
        memInconsistencias->appendPlainText(QStringLiteral("Inconsistências no Processamento do BPA de ") + competencia);
        memInconsistencias->appendPlainText(ArquivoLog);
        memInconsistencias->appendPlainText(QString(50, QLatin1Char('-')));
        memInconsistencias->appendPlainText(QStringLiteral("Procedimento Paciente Descricao"));
    }
    if (m_log.isOpen())
        m_log.write(TFuncaoGeral::Windows1252(QStringLiteral(" ") + alinhado(procedimento, 15) + alinhado(paciente, 8)
                                              + alinhado(descricao, 20) + QStringLiteral("\r\n")));
    memInconsistencias->appendPlainText(QStringLiteral(" ") + alinhado(procedimento, 13) + alinhado(paciente, 8)
                                        + alinhado(descricao, 20));
}

// Builds the union of the six sources and fills params with the values for its marks.
// btnRemontaClick reads the result by position, from origem at 0 to idade_max at 9, so a column
// added or moved here must be followed there. The first branch names the columns, and the others
// must give the same ones in the same order.
QString TfrmRemontaBPA::SqlOrigens(int c, const QString& digitada, const QList<qint64>& desprezadas, QVariantList& params)
{
    // The left-out units, bound once per branch that tests them.
    auto fora = [&](const QString& coluna) {
        // Each call adds its values to params at once, so the calls must be made in the order the
        // branches appear in the SQL. With units 5 and 8 left out, the six branches bind 5, 8, 5,
        // 8 and so on, twelve values in all.
        if (desprezadas.isEmpty()) return QString();
        QStringList marcas;
        for (qint64 u : desprezadas) {
            marcas << QStringLiteral("?");
            params << u;
        }
        // A line without unit counts for the session's unit, decided below.
        return QStringLiteral(" and (") + coluna + QStringLiteral(" is null or ") + coluna + QStringLiteral(" not in (")
               + marcas.join(QStringLiteral(", ")) + QStringLiteral("))");
    };
    const QString C = QString::number(c);
    // Source X compares the month as typed, like 03/2024, while the others use the number 202403,
    // quoted or not.
    const QString M = QStringLiteral("'") + digitada + QStringLiteral("'");
    QString uniao;
    // Source F gives one line of quantity 1 per procedure of an attendance, skipping those flagged
    // exc; the left join keeps attendances whose patient is not found, with a null age.
    uniao += SelectOrigem(QStringLiteral("F")) + QStringLiteral("ap.codcbo as codcbo, ap.codproced as codproced, ")
             + idadeEm(QStringLiteral("pa.nasc_pacientes"), QStringLiteral("an.data")) + QStringLiteral(
                 " as idade, an.comp as comp, an.unid as unid, 1 as qtd, an.pac as pac "
                 "from atprocednovo ap inner join atendnovo an on an.cod = ap.codat "
                 "left join pacientes pa on pa.codi_pacientes = an.pac "
                 "where coalesce(ap.exc, 0) = 0 and an.comp = ") + C + fora(QStringLiteral("an.unid"));
    // Sources P, D and V bring quantities already summed and no patient, so 0 stands in the
    // patient column of a finding.
    uniao += QStringLiteral(" union all ") + SelectOrigem(QStringLiteral("P"))
             + QStringLiteral("b.cbo, b.proced, b.idade, b.comp, b.unid, b.qtd, 0 from bpadet b where b.comp = ") + C
             + fora(QStringLiteral("b.unid"));
    uniao += QStringLiteral(" union all ") + SelectOrigem(QStringLiteral("D"))
             + QStringLiteral("d.cbomed, d.proced, d.idade, d.comp, d.unid, d.qtd, 0 from bpadata d where d.comp = '") + C
             + QStringLiteral("'") + fora(QStringLiteral("d.unid"));
    // This source has no age, hence the null that keeps the columns aligned.
    uniao += QStringLiteral(" union all ") + SelectOrigem(QStringLiteral("V"))
             + QStringLiteral("v.cbo, v.procednovo, null, v.comp, v.unid, v.qtd, 0 from vsproced v where v.comp = '") + C
             + QStringLiteral("'") + fora(QStringLiteral("v.unid"));
    // The cast turns the text 03/2024 into 202403, the year from position 4 and the month from
    // position 1. The coalesce calls let exams with null exc or cancelado count as active.
    uniao += QStringLiteral(" union all ") + SelectOrigem(QStringLiteral("X")) + QStringLiteral("a.cbo_cod, t.proced_cod, ")
             + idadeEm(QStringLiteral("pa.nasc_pacientes"), QStringLiteral("a.data")) + QStringLiteral(
                 ", cast(substring(a.comp from 4 for 4) || substring(a.comp from 1 for 2) as integer), a.unidade, 1, "
                 "a.paciente from agenda_exame a inner join tipo_exame t on t.cod = a.tipo "
                 "left join pacientes pa on pa.codi_pacientes = a.paciente "
                 "where t.proced_cod is not null and coalesce(a.exc, 0) = 0 and coalesce(a.cancelado, 'N') <> 'S' "
                 "and a.comp = ") + M + fora(QStringLiteral("a.unidade"));
    // The join to faagrupo2 yields one line per patient of the group sheet, each with quantity 1.
    uniao += QStringLiteral(" union all ") + SelectOrigem(QStringLiteral("G")) + QStringLiteral("fg.cbo_cod, fg.proced_cod, ")
             + idadeEm(QStringLiteral("pa.nasc_pacientes"), QStringLiteral("fg.data")) + QStringLiteral(
                 ", fg.comp, fg.unid_cod, 1, f2.pac_cod from faagrupo2 f2 inner join faagrupo fg on fg.cod = f2.faagrupo_cod "
                 "left join pacientes pa on pa.codi_pacientes = f2.pac_cod where fg.comp = '") + C + QStringLiteral("'")
             + fora(QStringLiteral("fg.unid_cod"));
    // The left join keeps lines whose procedure is not in procednovo; their limits come as null
    // and raise no finding. The order also becomes the order of insertion.
    const QString sql = QStringLiteral("select s.origem, s.codcbo, s.codproced, s.idade, s.unid, s.qtd, s.pac, "
                                       "p.valida_idade, p.idade_min, p.idade_max from (") + uniao
                        + QStringLiteral(") s left join procednovo p on p.codigo = s.codproced "
                                         "order by s.codcbo, s.codproced, s.idade, s.unid");

    return sql;
}

// Validates before touching the database, then does the work within one transaction. Leaving its
// block without the commit, by a finding, an empty month or an exception, also undoes the delete.
void TfrmRemontaBPA::btnRemontaClick()
{
    const QString digitada = edtCompetencia->text();
    // An unfilled mask may read as the slash alone or with its blanks, so both forms count as
    // empty.
    if (digitada == QLatin1String("  /    ") || digitada.trimmed() == QLatin1String("/") || digitada.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a competência."), edtCompetencia);
        edtCompetencia->setFocus();
        return;
    }
    const QString anoMes = TFuncaoGeral::CompetenciaAnoMes(digitada);
    bool ok = false;
    const int c = anoMes.toInt(&ok);
    const int mes = digitada.left(2).toInt();
    // The month is tested on the typed text: "3/2024" gives "3/" for its first two characters,
    // which converts to 0 and is refused.
    if (!ok || anoMes.size() != 6 || mes < 1 || mes > 12) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competência [") + digitada + QStringLiteral("] inválida"), edtCompetencia);
        edtCompetencia->setFocus();
        return;
    }
    QList<qint64> desprezadas;
    // What was typed or pasted stays for the clerk to mend.
    if (!UnidadesDigitadas(edtUnidadesDesprezadas->text(), desprezadas)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidades Desprezadas inválidas: informe códigos de unidade separados por vírgula."),
                               edtUnidadesDesprezadas);
        edtUnidadesDesprezadas->setFocus();
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores cursor, bar and focus on each return below, the error path included,
    // so a new exit needs no cleanup of its own.
    struct TRestaura {
        TfrmRemontaBPA* w;
        ~TRestaura()
        {
            QApplication::restoreOverrideCursor();
            w->ggProgresso->setValue(0);
            w->btnFecha->setFocus();
        }
    } restaura{this};

    // Runs before the transaction opens, so undoing a failed rebuild does not bring these rows
    // back.
    LimpaCruzamentosOrfaos();

    QVariantList params;
    const QString sql = SqlOrigens(c, digitada, desprezadas, params);

    // Month first, then the units, matching the order of the marks in the delete.
    QVariantList paramsDelete{c};
    QString deleteSql = QStringLiteral("delete from bpanovo where comp = ?");
    for (qint64 u : desprezadas) paramsDelete << u;
    // The left-out units keep their existing rows. Without this they would be deleted and, being
    // absent from the query too, not rebuilt.
    if (!desprezadas.isEmpty())
        deleteSql += QStringLiteral(" and unid not in (")
                     + QStringList(desprezadas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")");

    const qint64 unidadeSessao = TFuncaoGeral::ValorPadrao(dmConexao ? dmConexao->CodigoUnidade : QString(),
                                                           QStringLiteral("-1")).toLongLong();
    m_erro = false;
    bool semLinhas = false;
    // Set just before each statement and declared outside the try, so that the handler can name
    // the one that failed.
    QString emExecucao;
    try {
        auto tr = Conexao()->startTransaction();
        emExecucao = deleteSql;
        tr->execute(deleteSql, paramsDelete);
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        emExecucao = sql;
        const QVector<QVariantList> linhas = tr->select(sql, params);
        if (linhas.isEmpty()) {
            semLinhas = true;
        } else {
            ggProgresso->setMaximum(int(linhas.size()));
            ggProgresso->setValue(0);
            QList<TLinhaBPA> buffer;
            QHash<QString, int> indice;
            int n = 0;
            for (const QVariantList& r : linhas) {
                TLinhaBPA l;
                const QString cbo = r.at(1).toString().trimmed();
                // A blank cbo is stored as null, though the merge key below uses the empty text,
                // so null and blank cbos end up in the same row.
                l.cbo = cbo.isEmpty() ? QVariant() : QVariant(cbo);
                l.proced = r.at(2).toString().trimmed();
                l.unid = r.at(4).isNull() ? unidadeSessao : r.at(4).toLongLong();
                // The SQL lets lines without a unit through; once they take the session's unit it
                // has to be tested here. If that unit is 5 and 5 is left out, the line is dropped
                // but still counted for the progress bar.
                if (r.at(4).isNull() && desprezadas.contains(l.unid)) {
                    ++n;
                    continue;
                }
                l.qtd = r.at(5).toLongLong();
                const QString valida = r.at(7).toString().trimmed().toUpper();
                // Only an explicit "N" turns the age check off; a null flag keeps it on.
                if (valida != QLatin1String("N")) {
                    l.idade = r.at(3).isNull() ? 0 : r.at(3).toInt();
                    const QString pac = r.at(6).toString();
                    // Both limits are inclusive and a null one does not restrict: with a minimum
                    // of 12, age 11 is reported and 12 passes. The loop goes on after a finding,
                    // so one run lists them all.
                    if (!r.at(8).isNull() && l.idade < r.at(8).toInt())
                        RelatorioInconsistencias(l.proced, pac, QStringLiteral("Idade ") + QString::number(l.idade)
                                                                    + QStringLiteral(" menor que ") + r.at(8).toString());
                    else if (!r.at(9).isNull() && l.idade > r.at(9).toInt())
                        RelatorioInconsistencias(l.proced, pac, QStringLiteral("Idade ") + QString::number(l.idade)
                                                                    + QStringLiteral(" maior que ") + r.at(9).toString());
                } else {
                    // Dropping the age lets such lines merge: ages 30 and 41 with quantities 1 and
                    // 2, alike in the rest, become one row with 3.
                    l.idade = 0;
                }
                // The separator keeps neighbouring parts apart; without it "12" with "3" and "1"
                // with "23" would give the same key.
                const QString chave = l.proced + QLatin1Char('\x1F') + cbo + QLatin1Char('\x1F') + QString::number(l.idade)
                                      + QLatin1Char('\x1F') + QString::number(l.unid);
                // A lookup is needed although the query is sorted: lines that become equal through
                // a cleared age or the session's unit need not be adjacent.
                const auto it = indice.constFind(chave);
                if (it != indice.constEnd()) {
                    buffer[*it].qtd += l.qtd;
                } else {
                    // The index holds positions in the buffer, which stay valid while the buffer
                    // grows.
                    indice.insert(chave, int(buffer.size()));
                    buffer << l;
                }
                if (++n % 500 == 0 || n == linhas.size()) {
                    ggProgresso->setValue(n);
                    // Repaints during the long loop but holds back clicks and keys, so the rebuild
                    // can't be started again or the window closed by the user halfway.
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
            }
            if (!m_erro) {
                emExecucao = QStringLiteral("insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
                                            "values (?, ?, ?, ?, '00', ?, ?, 0)");
                DbStatement ins(*tr, QStringLiteral("insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
                                                    "values (?, ?, ?, ?, '00', ?, ?, 0)"));
                for (const TLinhaBPA& l : buffer) {
                    // The order follows the six marks; ca and exc are constants in the statement
                    // and take no value here.
                    ins.bindAll({l.cbo, l.proced, l.idade, l.qtd, c, l.unid});
                    ins.execute();
                }
                // The only commit, reached when no line had a finding; the delete and the inserts
                // take effect together.
                tr->commit();
            }
        }
        // A finding or an empty month: the transaction is undone on leaving.
    } catch (const std::exception& e) {
        // By now the transaction has been destroyed in leaving the try block, so it is not held
        // open while the messages wait for the user.
        if (m_log.isOpen()) m_log.close();
        // The statement's failure first, as every command of the system reports it.
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, QStringLiteral("Remonta BPA: ") + emExecucao));
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao tentar remontar, a remontagem foi desfeita. Contate o suporte!"));
        return;
    }
    if (semLinhas) {
        TFuncaoGeral::Mensagem(
            QStringLiteral("Não existem digitações de BPA para serem remontadas na competência informada!"));
        return;
    }
    if (m_erro) {
        // Closing writes out what is still buffered, so the log is complete before the user is
        // told of the errors.
        m_log.close();
        TFuncaoGeral::Mensagem(QStringLiteral("Houveram erros na remontagem!"));
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Procedimentos remontados em ") + digitada);
}
