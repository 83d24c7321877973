/*
 * Reads a fixed-position text file of occupations and updates or inserts each one in the cbo
 * table, optionally deactivating the stored ones the file does not mention. The whole run is one
 * transaction: a line that cannot be used is logged and skipped, while an unreadable code or a
 * general failure undoes everything. The loop handles window events as it goes, so the controls
 * are disabled and m_importando blocks closing until it ends. Whatever the outcome, a log is
 * written beside the imported file.
 */
#include "UImportacaoCBO.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmImportacaoCBO);

namespace {

const QString kCodigoInvalido = QStringLiteral("CBO inválido. Verifique se o arquivo correponde ao CBO - Ocupação!");
const QString kNomeLog = QStringLiteral("LogImportacaoCBO.log");

QString aspas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// A run stopped by a line whose code cannot be read at all.
struct ECodigoInvalido {};

} // namespace

TfrmImportacaoCBO::TfrmImportacaoCBO(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmImportacaoCBO"));
    setWindowTitle(QStringLiteral("Importação CBO"));
    edtArqPrincipal = componente<QLineEdit>(this, "edtArqPrincipal");
    btnArqPrincipal = botao<QToolButton>(this, "btnArqPrincipal", QStringLiteral("..."));
    chkInativar = botao<QCheckBox>(this, "chkInativar", QStringLiteral("Inativar CBO's que não estejam no arquivo"));
    lblProgresso = componente<QLabel>(this, "lblProgresso");
    pbProgresso = componente<QProgressBar>(this, "pbProgresso");
    // Progress is counted in thousandths of the file rather than bytes, so the size of the file
    // never has to fit the bar's int range.
    pbProgresso->setRange(0, 1000);
    pbProgresso->setValue(0);
    bbtImportar = botao<QPushButton>(this, "bbtImportar", QStringLiteral("Importar"));
    bbtCancelar = botao<QPushButton>(this, "bbtCancelar", QStringLiteral("Cancelar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Arquivo de Principal de Ocupações (CBO)"), edtArqPrincipal, this), 0, 0, 1, 2);
    g->addWidget(edtArqPrincipal, 1, 0);
    g->addWidget(btnArqPrincipal, 1, 1);
    g->addWidget(chkInativar, 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Progresso:"), this), 3, 0);
    g->addWidget(lblProgresso, 4, 0, 1, 2);
    g->addWidget(pbProgresso, 5, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({bbtImportar, bbtCancelar}));
    connect(btnArqPrincipal, &QToolButton::clicked, this, &TfrmImportacaoCBO::btnArqPrincipalClick);
    connect(bbtImportar, &QPushButton::clicked, this, &TfrmImportacaoCBO::bbtImportarClick);
    connect(bbtCancelar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmImportacaoCBO::btnArqPrincipalClick()
{
    const QString arquivo = Dialogs::openFileName(QStringLiteral("Arquivo de Principal de Ocupações (CBO)"), QString(),
                                                  QStringLiteral("Arquivo texto (*.txt);;Todos os arquivos (*.*)"));
    // A cancelled dialog gives an empty name, and the path already typed is kept.
    if (!arquivo.isEmpty()) edtArqPrincipal->setText(QDir::toNativeSeparators(arquivo));
}

// The import loop processes pending events, so a request to close can arrive here in the middle of
// a run, while ImportaArquivoCBO is still using the widgets. caNone refuses it.
void TfrmImportacaoCBO::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A run in progress keeps the window open.
    if (m_importando) {
        Action = caNone;
        return;
    }
    TfrmCustomBase::FormClose(Sender, Action);
}

void TfrmImportacaoCBO::bbtImportarClick()
{
    const QString arquivo = edtArqPrincipal->text().trimmed();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
    ImportaArquivoCBO(arquivo);
}

// Returns true only when the transaction was committed. Lines that were skipped or rejected do not
// make it false; they are found in the log.
bool TfrmImportacaoCBO::ImportaArquivoCBO(const QString& arquivo)
{
    // This flag and the disabled controls must be set before the loop starts. Otherwise a click
    // handled by processEvents could start a second import inside the first.
    m_importando = true;
    bbtImportar->setEnabled(false);
    bbtCancelar->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{edtArqPrincipal, btnArqPrincipal, chkInativar}) w->setEnabled(false);
    pbProgresso->setValue(0);
    const QFileInfo info(arquivo);
    // The minimum of 1 keeps the progress calculation from dividing by zero.
    const qint64 tamanho = qMax<qint64>(1, info.size());
    const QString inicio = TFuncaoGeral::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    lblProgresso->setText(QStringLiteral("Importando arquivo principal de Ocupações"));
    QStringList log;
    log << QLatin1Char('[') + inicio + QStringLiteral("] Importação do arquivo ") + aspas(arquivo) + QStringLiteral(" iniciada...");

    bool resultado = false;
    QFile entrada(arquivo);
    // Declared outside the try block so that the handlers can roll it back. It is still null if
    // the file could not be opened, which is why they test it first.
    std::unique_ptr<DbTransaction> tr;
    try {
        if (!entrada.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Não foi possível abrir o arquivo."));
        tr = dmConexao->SQLConexao.startTransaction();
        // The occupations read once; found: those met in the file.
        QHash<QString, bool> encontrados;
        // The stored active flags, used later to deactivate only what is active now. Both maps use
        // trimmed codes, because the lookups are made with the bare six characters from the file.
        QHash<QString, QString> ativos;
        for (const QVariantList& r : tr->select(QStringLiteral("select codigo, ativo from cbo order by codigo"))) {
            encontrados.insert(r[0].toString().trimmed(), false);
            ativos.insert(r[0].toString().trimmed(), r[1].toString().trimmed());
        }
        // Prepared once and bound again for each line. The update leaves ativo alone, so an
        // inactive occupation that appears in the file stays inactive; only a new one is stored
        // with 'S'.
        DbStatement atualiza(*tr, QStringLiteral("update cbo set descricao = ?, usuario_cod = ? where codigo = ?"));
        DbStatement inclui(*tr, QStringLiteral(
            "insert into cbo (codigo, descricao, ativo, medico, agente, odonto, distrib, importado_sia) "
            "values (?, ?, 'S', 0, 'N', 'N', 'N', 'N')"));
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{6}$"));
        // With no user code the column is set to NULL rather than 0.
        const QVariant usuario = dmGeral->CodigoUsuario.isEmpty() ? QVariant() : QVariant(dmGeral->CodigoUsuario.toInt());
        qint64 lidos = 0;
        int numero = 0;
        while (!entrada.atEnd()) {
            // readLine keeps the line ending, so the loop below removes CR and LF before any
            // length is checked.
            QByteArray bruto = entrada.readLine();
            while (bruto.endsWith('\n') || bruto.endsWith('\r')) bruto.chop(1);
            const QString linha = TFuncaoGeral::DeWindows1252(bruto);
            ++numero;
            // Adds back the two bytes of a CR LF ending. In a file with bare LF this counts one
            // byte too many per line, and the limit of 1000 on the bar below absorbs the excess.
            lidos += bruto.size() + 2;
            const QString prefixo = QStringLiteral("Linha ") + QString::number(numero) + QStringLiteral(" do arquivo não foi importada. ");
            if (linha.size() < 6) {
                log << prefixo + QStringLiteral("Linha: ") + aspas(linha);
            } else {
                // The first six characters are the code and the rest is the description:
                // "123456Nome" gives 123456 and NOME. A space at either end of those six leaves a
                // shorter code and stops the whole run, as in "12345 Nome". Six characters that
                // are not all digits, such as "12A456", only cause the line to be logged and
                // skipped.
                const QString codigo = linha.left(6).trimmed();
                if (codigo.size() != 6) throw ECodigoInvalido{};
                const QString descricao = linha.mid(6).trimmed().toUpper();
                if (!digitos.match(codigo).hasMatch()) {
                    log << prefixo + QStringLiteral("Linha: ") + aspas(linha);
                } else if (descricao.isEmpty()) {
                    log << prefixo + QStringLiteral("Descrição da ocupação não identificada");
                } else {
                    // This inner handler keeps a database error on one line from ending the run.
                    // The error is logged and the next line is read within the same transaction.
                    try {
                        // Codes inserted during this run are also in the map, so a code repeated
                        // in the file is updated the second time and its last description remains.
                        if (encontrados.contains(codigo)) {
                            atualiza.bindAll({descricao, usuario, codigo});
                            atualiza.execute();
                            log << QStringLiteral("CBO ") + codigo + QStringLiteral(" atualizado");
                        } else {
                            inclui.bindAll({codigo, descricao});
                            inclui.execute();
                            log << QStringLiteral("CBO ") + codigo + QStringLiteral(" inserido");
                        }
                        // Reached only when the statement succeeded, so a failed line does not
                        // count its code as met.
                        encontrados.insert(codigo, true);
                    } catch (const DbError& e) {
                        log << QStringLiteral("Erro ao tentar importar a linha ") + QString::number(numero)
                                   + QStringLiteral(". Erro: ") + aspas(QString::fromUtf8(e.what()));
                    }
                }
            }
            pbProgresso->setValue(int(qMin<qint64>(1000, qRound64(double(lidos) * 1000.0 / double(tamanho)))));
            // Lets the window repaint during a long file. It also delivers clicks and close
            // requests, which the disabled controls and FormClose hold back.
            QCoreApplication::processEvents();
        }
        pbProgresso->setValue(pbProgresso->maximum());
        if (chkInativar->isChecked()) {
            DbStatement inativa(*tr, QStringLiteral("update cbo set ativo = 'N' where codigo = ?"));
            QStringList codigos = encontrados.keys();
            // A QHash has no useful order; sorting makes the deactivations and their log lines
            // follow the codes.
            codigos.sort();
            for (const QString& c : codigos) {
                // Passes over codes met in the file and those not active before the run.
                // Occupations inserted now are marked as met, so they are passed over as well.
                if (encontrados.value(c) || ativos.value(c) != QLatin1String("S")) continue;
                inativa.bindAll({c});
                inativa.execute();
                log << QStringLiteral("CBO ") + c + QStringLiteral(" inativado");
            }
        }
        // Updates, inserts and deactivations take effect together here, and resultado turns true
        // only if this succeeds.
        tr->commit();
        resultado = true;
    } catch (const ECodigoInvalido&) {
        if (tr && tr->isActive()) tr->rollback();
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Arquivo de log"), kCodigoInvalido, mbOK);
        log << QStringLiteral("Erro ao importar arquivo de CBO's. Erro: ") + aspas(kCodigoInvalido);
    } catch (const std::exception& e) {
        if (tr && tr->isActive()) tr->rollback();
        log << QStringLiteral("Erro ao importar arquivo de CBO's. Erro: ") + QString::fromUtf8(e.what());
    }
    log << QLatin1Char('[') + inicio + QStringLiteral("] Importação do arquivo ") + aspas(arquivo) + QStringLiteral(" concluída.");
    const QString caminhoLog = info.absoluteDir().filePath(kNomeLog);
    // QSaveFile replaces an existing log only on commit(), so each run leaves its own log in place
    // of the previous one and never a half-written file.
    QSaveFile saida(caminhoLog);
    if (saida.open(QIODevice::WriteOnly)) {
        saida.write(TFuncaoGeral::Windows1252(log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        saida.commit();
    }
    // The run is over, whatever its outcome: the line says so and the window
    // can import again (another file, or the same one once mended) or be closed.
    lblProgresso->setText(resultado ? QStringLiteral("Importação concluída.")
                                    : QStringLiteral("Importação não concluída. Verifique o arquivo de log."));
    bbtImportar->setEnabled(true);
    bbtCancelar->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{edtArqPrincipal, btnArqPrincipal, chkInativar}) w->setEnabled(true);
    entrada.close();
    // Cleared before the closing message, so FormClose accepts a close again from this point.
    m_importando = false;
    if (resultado)
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Arquivo de log"),
                         aspas(QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')) + kNomeLog)
                             .prepend(QStringLiteral("Arquivo de log da importação gerado em ")),
                         mbOK);
    return resultado;
}
