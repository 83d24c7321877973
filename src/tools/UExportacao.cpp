/*
 * Builds the export window and, on Iniciar, writes the rows changed in a period to a text file,
 * packs that text with the exchange key into the chosen archive and records the period in CONFIG.
 * The tables are read inside one snapshot transaction, so they agree with each other. Rows pass
 * one at a time from the query through the packet writer and the line cutter into the text. A
 * failure while reading discards the text, a failure while packing or renaming removes the
 * provisional archive, and CONFIG is updated only once the archive bears its final name.
 */
#include "UExportacao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTrocaDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExportacao);

using namespace TrocaDados;

TfrmExportacao::TfrmExportacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmExportacao"));
    setWindowTitle(QStringLiteral("Exportação de dados"));
    MaskEdit1 = componente<QLineEdit>(this, "MaskEdit1");
    MaskEdit2 = componente<QLineEdit>(this, "MaskEdit2");
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        // With this mask a blank field still returns its two slashes, not an empty text, so the
        // run tests the dates for validity and not for emptiness.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(110);
    }
    Edit1 = componente<QLineEdit>(this, "Edit1");
    SpeedButton1 = botao<QToolButton>(this, "SpeedButton1", QStringLiteral("..."));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Iniciar"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));
    ProgressBar1 = componente<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setValue(0);
    chkConfirma = botao<QCheckBox>(this, "chkConfirma", QStringLiteral("Exporta Tudo"));
    chkConfirma->setChecked(false);
    // While the box is unticked, tables flagged ExportaTudo are left out of both the progress
    // count and the export loop.
    chkConfirma->setVisible(false);

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data inicial Export.:"), MaskEdit1, this), 0, 0);
    g->addWidget(MaskEdit1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data final Export.:"), MaskEdit2, this), 1, 0);
    g->addWidget(MaskEdit2, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Salvar como"), Edit1, this), 2, 0);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Edit1, 1);
    linha->addWidget(SpeedButton1);
    g->addLayout(linha, 2, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(chkConfirma);
    l->addWidget(ProgressBar1);
    l->addLayout(linhaDeBotoes({Button1, Button2}));
    resize(460, 200);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmExportacao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Showing the window again comes through here a second time; the flag keeps dates already
    // typed from being replaced.
    if (m_preparado) return;
    m_preparado = true;
    TFuncaoGeral::PeriodoMesAtual(MaskEdit1, MaskEdit2, 10);
}

void TfrmExportacao::SpeedButton1Click()
{
    QString arquivo = Dialogs::saveFileName(QStringLiteral("Salvar como"), QStringLiteral("exporta.zip"),
                                            QStringLiteral("Arquivo zip (*.zip)"));
    // A cancelled dialog leaves the path already in Edit1 as it was.
    if (arquivo.isEmpty()) return;
    // Only a name without any suffix is completed: "dados" becomes "dados.zip", while "dados.bak"
    // stays as typed.
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".zip");
    Edit1->setText(arquivo);
}

// The key, both dates and the file name are checked before anything is created on disk, so a
// refusal up to there leaves no file behind.
void TfrmExportacao::Button1Click()
{
    QString erro;
    const QByteArray chave = ChaveTroca(&erro);
    if (chave.isEmpty()) {
        TFuncaoGeral::Mensagem(erro);
        return;
    }
    if (!TFuncaoGeral::DataValida(MaskEdit1->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inicial inválida."), MaskEdit1);
        return;
    }
    if (!TFuncaoGeral::DataValida(MaskEdit2->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data final inválida."), MaskEdit2);
        return;
    }
    Button1->setEnabled(false);   // one run per opening of the window
    const QDate inicio = TFuncaoGeral::TextoParaData(MaskEdit1->text());
    const QDate fim = TFuncaoGeral::TextoParaData(MaskEdit2->text());
    // The bounds cover whole days: a period from 5 to 7 March gives "05.03.yyyy 00:00:00" and
    // "07.03.yyyy 23:59:59". The same two texts open the file, appear in each table header and end
    // up in CONFIG.
    const QString linha1 = inicio.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00:00");
    const QString linha2 = fim.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 23:59:59");
    DbConnection& con = dmConexao->SQLConexao;
    const QString prefixo = con.selectValue(QStringLiteral("SELECT FIRST 1 UPSATIVA FROM CONFIG")).toString();
    const QString arquivo = Edit1->text().trimmed();
    if (arquivo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Indique um arquivo válido."));
        return;
    }
    // The name the text gets inside the archive, without its folder; the full path is used only to
    // find it on disk.
    const QString nomeTexto = QFileInfo(NomeDoTexto(arquivo)).fileName();
    // The text file is written beside the archive line by line, packed, and
    // then removed: no table is ever held whole.
    const QString caminhoTexto = CaminhoDoTexto(arquivo);
    QFile texto(caminhoTexto);
    if (!texto.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": o texto ")
                               + caminhoTexto + QStringLiteral(" não pôde ser criado (") + texto.errorString() + QLatin1Char(')'));
        return;
    }
    // Owner-only access is requested before the first line is written, so that no row is stored
    // under the default permissions first.
    texto.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The importer ends a line at CR LF only; with a bare LF it would read two lines as one.
    const QByteArray fimDeLinha = QByteArrayLiteral("\r\n");
    auto escreve = [&texto, &fimDeLinha](const QByteArray& linha) {
        texto.write(linha);
        texto.write(fimDeLinha);
    };
    // The two period lines go out as plain text and the importer skips them by position. Every
    // later line is encoded.
    escreve(linha1.toUtf8());
    escreve(linha2.toUtf8());

    TabelasAusentes.clear();
    int tabelas = 0;
    for (const TTabelaTroca& t : Tabelas())
        if (!t.ExportaTudo || chkConfirma->isChecked()) ++tabelas;
    // The extra step keeps the bar short of full until the archive is done: with 10 tables the
    // loop ends at 10 of 11. The count above must use the same condition as the loop's skip.
    ProgressBar1->setMaximum(tabelas + 1);
    ProgressBar1->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto descartaTexto = [&texto] {
        texto.close();
        texto.remove();
    };
    try {
        // One view of the database for the whole file.
        auto tr = con.startTransaction(DbTxOptions::snapshotReading());
        const QVariantList periodo{QDateTime(inicio, QTime(0, 0, 0)), QDateTime(fim, QTime(23, 59, 59))};
        for (const TTabelaTroca& t : Tabelas()) {
            if (t.ExportaTudo && !chkConfirma->isChecked()) continue;
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            // Repaints the bar but holds back clicks and keys, so no button handler starts in the
            // middle of the loop.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const QString tabela = QString::fromLatin1(t.Tabela);
            // Firebird's catalogue keeps unquoted names in upper case, hence toUpper. A table
            // missing here is noted for the final message and does not fail the run.
            if (tr->selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                                {tabela.toUpper()})
                    .toInt()
                == 0) {
                TabelasAusentes << tabela;
                continue;
            }
            QString sql = QStringLiteral("select * from ") + tabela + QStringLiteral(" where dtalt between ? and ?");
            // This text is never executed here: the query above runs with bound values. The
            // importer takes the table name from between "from" and "where" and ignores the
            // conditions.
            QString cabecalho = QStringLiteral("select * from ") + tabela + QStringLiteral(" where dtalt between '") + linha1
                + QStringLiteral("' and '") + linha2 + QLatin1Char('\'');
            QVariantList parametros = periodo;
            if (t.ColunaCodigo) {
                const QString coluna = QString::fromLatin1(t.ColunaCodigo);
                // The cast lets LIKE compare a numeric code by its leading digits: prefix "12"
                // matches 12, 120 and 1234, but not 312. A table without ColunaCodigo is filtered
                // by period alone.
                sql += QStringLiteral(" and cast(") + coluna + QStringLiteral(" as varchar(30)) like ?");
                cabecalho += QStringLiteral(" and ") + coluna + QStringLiteral(" like '") + prefixo + QStringLiteral("%'");
                parametros << prefixo + QLatin1Char('%');
            }
            // In key order, so the items of one movement come together (the
            // key columns this version of the table has).
            QStringList ordem;
            for (const QString& k : ChavesDe(t))
                if (tr->selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                                   "AND RDB$FIELD_NAME = ?"),
                                    {tabela.toUpper(), k.toUpper()})
                        .toInt()
                    > 0)
                    ordem << k;
            // The importer opens a savepoint whenever the movement number changes and rolls back
            // to it when stock is short. Items of one movement scattered through the packet would
            // escape that rollback.
            if (!ordem.isEmpty()) sql += QStringLiteral(" order by ") + ordem.join(QStringLiteral(", "));
            DbStatement consulta(*tr, sql);
            consulta.bindAll(parametros);
            consulta.open();
            // Fetching before anything is written means an empty table leaves neither header nor
            // packet in the file.
            if (!consulta.fetch()) continue;   // no rows: nothing of this table
            QVector<TCampoPacote> campos;
            for (const DbColumn& c : consulta.columns()) campos << TCampoPacote{c.name, c.type, c.length, c.scale};
            // The keys after "#" are split at ";" by the importer. The full list goes out, even
            // columns this table lacks, because the importer skips keys absent from the packet.
            escreve(CodificaLinha(cabecalho + QLatin1Char('#') + QString::fromLatin1(t.Chaves)).toUtf8());
            // The packet writer feeds its bytes to this cutter, and each part it hands on becomes
            // one encoded line. The cutter is declared first because the writer's callback refers
            // to it.
            TCortaPartes corte([&escreve](const QByteArray& parte) { escreve(CodificaBytes(parte)); });
            TEscritorPacote pacote(campos, [&corte](const QByteArray& bytes) { corte.Adiciona(bytes); });
            // The first row was already fetched by the empty test, so it is written before the
            // next fetch.
            do
                pacote.Linha(consulta.row());
            while (consulta.fetch());
            pacote.Fim();
            // Comes after the writer's own Fim, which may still send bytes to the cutter.
            corte.Fim();
        }
        // Patient merges: one line per kept patient, its removed ones in the order read.
        QString mescla;
        // Marks that no patient has been read yet. The query's order puts equal kept codes
        // together, so the pairs (10,7), (10,8), (12,9) give "&10,7,8" and "&12,9".
        qint64 mantido = -1;
        for (const QVariantList& m : tr->select(QStringLiteral("SELECT SELECIONADO, ELIMINADO FROM TROCAPAC "
                                                               "WHERE DATA BETWEEN ? AND ? ORDER BY SELECIONADO"),
                                                periodo)) {
            if (m.value(0).toLongLong() != mantido) {
                if (!mescla.isEmpty()) escreve(CodificaLinha(mescla).toUtf8());
                mantido = m.value(0).toLongLong();
                mescla = QLatin1Char('&') + QString::number(mantido);
            }
            mescla += QLatin1Char(',') + QString::number(m.value(1).toLongLong());
        }
        // The last patient has no following change of code to write its line, so it is written
        // here.
        if (!mescla.isEmpty()) escreve(CodificaLinha(mescla).toUtf8());
        tr->commit();
    } catch (const std::exception& e) {
        // The chosen archive has not been touched yet, so an earlier export under that name
        // survives this failure.
        descartaTexto();
        QApplication::restoreOverrideCursor();
        ProgressBar1->setValue(0);
        TFuncaoGeral::Mensagem(QStringLiteral("Falha na exportação dos dados: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Writes are buffered, so a full disk may show only when the remainder is forced out here.
    bool gravou = texto.flush() && texto.error() == QFileDevice::NoError;
    if (!gravou) erro = texto.errorString();
    texto.close();
    // The archive is written beside its final name and takes it once whole.
    const QString provisorio = arquivo + QStringLiteral(".tmp");
    // Clears what an interrupted run may have left; usually there is nothing to remove.
    QFile::remove(provisorio);
    if (gravou) gravou = EmpacotaArquivo(provisorio, nomeTexto, caminhoTexto, chave, &erro);
    // The text goes whether or not the packing worked, so the exported rows do not stay beside the
    // archive.
    QFile::remove(caminhoTexto);
    // QFile::rename does not overwrite, so an existing archive has to go first, and only once the
    // new one is complete.
    if (gravou && QFile::exists(arquivo) && !QFile::remove(arquivo)) {
        gravou = false;
        erro = QStringLiteral("o arquivo anterior não pôde ser substituído");
    }
    if (gravou && !QFile::rename(provisorio, arquivo)) {
        gravou = false;
        erro = QStringLiteral("o arquivo não pôde ser renomeado");
    }
    QApplication::restoreOverrideCursor();
    ProgressBar1->setValue(ProgressBar1->maximum());
    if (!gravou) {
        QFile::remove(provisorio);
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
        return;
    }
    try {
        // Runs last so that CONFIG never names a period whose archive was not produced. An EAbort
        // here skips the success message, with the archive already in place.
        TFuncaoConfig::ExecutaComando(QStringLiteral("UPDATE CONFIG SET DTEXPOINICIAL = ?"), true, {linha1});
        TFuncaoConfig::ExecutaComando(QStringLiteral("UPDATE CONFIG SET DTEXPOFINAL = ?"), true, {linha2});
    } catch (const EAbort&) {
        return;   // its message was shown
    }
    QString mensagem = QStringLiteral("Exportação concluida com sucesso.");
    if (!TabelasAusentes.isEmpty())
        mensagem += QStringLiteral("\r\nTabelas que este banco não possui, não exportadas: ") + TabelasAusentes.join(QStringLiteral(", "));
    TFuncaoGeral::Mensagem(mensagem);
    // Iniciar stays disabled after a run, so the focus moves to Fechar.
    Button2->setFocus(Qt::OtherFocusReason);
}
