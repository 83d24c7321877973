// The earlier exporter's re-send of a rejected or partly accepted send, and
// the conversion of old inconsistency texts by the outside program.
#include "ufmGeradorExportacaoHORUS.h"

#include "Db.h"
#include "Dialogs.h"
#include "HorusWSAsync.h"
#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString erroTexto(const std::exception& e)
{
    // A DbError brings its text as a QString; for other exceptions what() is read as UTF-8.
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

// ok tells a file that cannot be opened from an empty one, since both return an empty array.
QByteArray leArquivo(const QString& nome, bool* ok = nullptr)
{
    QFile f(nome);
    const bool aberto = f.open(QIODevice::ReadOnly);
    if (ok) *ok = aberto;
    return aberto ? f.readAll() : QByteArray();
}

// A step of the re-send that stops it with its own text.
struct TParada : std::runtime_error {
    explicit TParada(const QString& t) : std::runtime_error(t.toStdString()), texto(t) {}
    QString texto;
};

} // namespace

void TfrmGeradorExportacaoHORUS::PItemDispDadosReenvioClick() { DisponibilizaReenvio(); }

// Makes the records of the selected history row selectable for sending again and returns true once
// that is committed. Status 3 releases the whole send; status 4 releases just the items that the
// stored inconsistency text yields as not processed. Another status, no selected row or a declined
// confirmation returns false before the wait panel or the database is touched.
bool TfrmGeradorExportacaoHORUS::DisponibilizaReenvio()
{
    const int linha = LinhaHistorico();
    if (linha < 0) return false;
    const int status = ValorHistorico(linha, "COD_HORUS_STATUS").toInt();
    if (status != 3 && status != 4) return false;
    if (Dialogs::message(TMsgIcon::Question, S("Confirmação"),
                         S("Ao disponibilizar os dados para reenvio, os registros irão aparecer\r\nnovamente na tela de consulta, "
                           "e poderão ser reenviados ao Ministério da Saúde.\r\nConfirma a operação?"),
                         mbYes | mbNo, mbNo) != mbYes)
        return false;
    // These values are copied before the work starts, because ConsultaHistorico reloads the
    // history further down and the row number may then point to another send.
    const qint64 cod = ValorHistorico(linha, "COD_HORUS_WS_RETORNO").toLongLong();
    const QString metodo = ValorHistorico(linha, "METODO").toString();
    const QString incons = ValorHistorico(linha, "XML_INCONS_ARQ").toString();
    // The panel is widened for the longer text; the returns after this point have to hide it and
    // put this width back.
    const int largura = pnlAguarde->minimumWidth();
    pnlAguarde->setMinimumWidth(650);
    pnlAguarde->setText(QStringLiteral("Aguarde, disponibilizando registros para reenvio..."));
    pnlAguarde->show();
    bool ok = false;
    QStringList codigos;
    if (status == 4) {
        // A partial release is accepted once per history row: the 'S' written at the end of the
        // transaction stops a second one.
        if (ValorHistorico(linha, "DISPONIBILIZADO_REENVIO").toString().trimmed().toUpper() == QLatin1String("S")) {
            Dialogs::message(TMsgIcon::Warning, S("Validação"), S("O registro selecionado já foi disponibilizado para reenvio parcial."));
            pnlAguarde->hide();
            pnlAguarde->setMinimumWidth(largura);
            return false;
        }
        const QString lista = THorusBasico::ListaItensNaoProcessados(incons);
        if (lista.isEmpty()) {
            Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                             S("Não foi possível identificar nenhum medicamento para disponibilizar o reenvio."));
            pnlAguarde->hide();
            pnlAguarde->setMinimumWidth(largura);
            return false;
        }
        // One insert follows for each piece: "123,456" gives two rows in the same batch. Splitting
        // an empty text would give one empty code, which the check above rules out.
        codigos = lista.split(QLatin1Char(','));
    }
    // The batch, the release of the rows and the history row are one
    // transaction: a failure leaves nothing behind.
    auto tx = Conexao()->startTransaction();
    try {
        // lote stays an empty QVariant for status 3, so the release procedure below gets no batch.
        // For status 4 it is the number drawn from the generator that ties the inserted items
        // together.
        QVariant lote;
        if (status == 4) {
            try {
                lote = tx->selectValue(QStringLiteral("select gen_id(GEN_HORUS_WS_RETITEN_REEN_LOTE, 1) from rdb$database"));
                for (const QString& c : codigos)
                    tx->execute(QStringLiteral("insert into HORUS_WS_RETORN_ITENS_REENV (LOTE, COD_HORUS_WS_RETORNO, COD_CATMAT) values (?, ?, ?)"),
                                {lote, cod, c.left(40)});
                // The procedure is given just the batch number, so the inserts of that batch have
                // to come first.
                tx->execute(QStringLiteral("execute procedure PR_HORUS_ITEN_REENV_ATL_CODMED(?)"), {lote});
            } catch (const DbError& e) {
                throw TParada(THorusBasico::TextoErroBanco(S("Não foi possível inserir o lote de registros para reenvio.\r\n"), e));
            }
        }
        tx->execute(QStringLiteral("execute procedure PR_HORUS_DISPONIB_REENVIO(?, ?)"), {cod, lote});
        // A whole send also gets the user name, cut to 50 characters, and the current time in
        // SYS_USR_DEL and SYS_DTT_DEL; a partial one is only flagged as released.
        if (status == 3)
            tx->execute(QStringLiteral("update HORUS_WS_RETORNO set SYS_USR_DEL = ?, SYS_DTT_DEL = ?, DISPONIBILIZADO_REENVIO = 'S' "
                                       "where COD_HORUS_WS_RETORNO = ?"),
                        {(dmConexao ? dmConexao->NomeUsuario : QString()).left(50), QDateTime::currentDateTime(), cod});
        else
            tx->execute(QStringLiteral("update HORUS_WS_RETORNO set DISPONIBILIZADO_REENVIO = 'S' where COD_HORUS_WS_RETORNO = ?"), {cod});
        tx->commit();
        ok = true;
    } catch (const TParada& p) {
        // TParada is itself a std::exception, so its handler has to stand before the general one,
        // which would put its own prefix before the text.
        if (tx->isActive()) tx->rollback();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), p.texto);
    } catch (const std::exception& e) {
        if (tx->isActive()) tx->rollback();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         THorusBasico::TextoErroBanco(S("Não foi possível executar a operação.\r\nMensagem: "), e));
    }
    if (ok) {
        ConsultaHistorico();
        // The send data on screen is reloaded just when it shows the same kind as the released
        // send; with nothing consulted yet it is left alone.
        if (TipoConsultado != THorusBasico::Nenhum && TipoConsultado == THorusBasico::TipoDoTexto(metodo)) ConsultaDadosEnvio();
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Registros foram disponibilizados para reenvio com sucesso!"));
    }
    pnlAguarde->hide();
    pnlAguarde->setMinimumWidth(largura);
    return ok;
}

QString TfrmGeradorExportacaoHORUS::PastaPrograma()
{
    return QFileInfo(TAtualizaExecutavel::ArquivoPrograma()).absolutePath();
}

// Brings the converter in the program folder up to date where the update folder has a newer one,
// then answers whether a converter is there. A refused signature is reported but does not end the
// check: a converter already in place still gives true.
bool TfrmGeradorExportacaoHORUS::VerificaConversor()
{
    const QString local = QDir(PastaPrograma()).filePath(NomeConversor());
    // A copy waiting in the update folder replaces ours only when it is newer
    // and its signature verifies against this installation's public key.
    if (dmConexao && dmConexao->ATLZAtivo && !dmConexao->PathATLZ.isEmpty() && QDir(dmConexao->PathATLZ).exists()) {
        const QString novo = QDir(dmConexao->PathATLZ).filePath(NomeConversor());
        const QFileInfo fn(novo), fl(local);
        if (fn.isFile() && (!fl.exists() || fl.lastModified() < fn.lastModified())) {
            // The signature file sits next to the converter, with the version on its first line
            // and the signature on the second. If it is missing, value() leaves versao empty and
            // the test below refuses the copy.
            const QStringList linhas = QString::fromUtf8(leArquivo(novo + TAtualizaExecutavel::SufixoAssinatura()))
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QString versao = linhas.value(0).trimmed();
            const QByteArray assinatura = linhas.value(1).trimmed().toLatin1();
            const QByteArray chave = TAtualizaExecutavel::ChavePublica();
            bool lido = false;
            // The bytes verified here are the same ones written further down; reading the file a
            // second time for the copy could yield other content.
            const QByteArray dados = leArquivo(novo, &lido);
            if (versao.isEmpty() || chave.isEmpty() || !lido ||
                !TAtualizaExecutavel::AssinaturaValida(TAtualizaExecutavel::MensagemPasta(versao, dados), assinatura, chave)) {
                Dialogs::message(TMsgIcon::Warning, QStringLiteral("Calvetra"),
                                 S("O programa conversor da pasta de atualização do sistema não tem assinatura válida "
                                   "desta instalação e não foi copiado."));
            } else {
                // Written under a temporary name first, so a failed write leaves the present
                // converter untouched. QFile::rename does not overwrite an existing file, hence
                // the removal just before it.
                const QString temp = local + QStringLiteral(".new");
                QFile::remove(temp);
                QFile t(temp);
                const bool gravado = t.open(QIODevice::WriteOnly) && t.write(dados) == dados.size();
                t.close();
                if (!gravado || (QFile::exists(local) && !QFile::remove(local)) || !QFile::rename(temp, local)) {
                    QFile::remove(temp);
                    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Calvetra"),
                                     S("Não foi possível copiar o programa conversor da pasta de atualização do sistema."));
                }
            }
        }
    }
    if (QFileInfo(local).isFile()) return true;
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Calvetra"),
                     S("Programa conversor não localizado! \r\nPor favor entre em contato com o suporte técnico."));
    Dialogs::message(TMsgIcon::Warning, S("Conversão de campo"),
                     S("Não foi possível converter o campo de retorno de inconsistências do HORUS, pois o programa "
                       "Calvetra.jar não existe na pasta do sistema.\r\n\r\nPor favor entre em contato com o suporte técnico."));
    return false;
}

bool TfrmGeradorExportacaoHORUS::ConverteInconsistenciasAntigas()
{
    // Set before anything can fail, so it records that the conversion was attempted, not that it
    // worked.
    Convertido = true;
    QVariant achou;
    try {
        // One old text is enough to start the converter. The comparison ignores case and leading
        // blanks: "  Campo X" counts as old.
        achou = Conexao()->selectValue(QStringLiteral(
            "select first 1 re.cod_horus_ws_retorno from horus_ws_retorno re where re.xml_incons_arq is not null "
            "and lower(substring(trim(re.xml_incons_arq) from 1 for 10)) starting with 'campo'"));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
        return false;
    }
    if (!achou.isValid() || achou.isNull()) return false;
    if (!VerificaConversor()) return false;
    pnlAguarde->setText(QStringLiteral("Aguarde, convertendo dados..."));
    pnlAguarde->show();
    // The Java runtime with an argument list: no shell in between.
    const QString java = TConfigLocal::Value(QStringLiteral("java_executavel"), QStringLiteral("java"));
    QProcess p;
    p.setWorkingDirectory(PastaPrograma());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(QDir(THorusBasico::Pasta()).filePath(QStringLiteral("conversao.log")));
    p.start(java, {QStringLiteral("-jar"), QDir(PastaPrograma()).filePath(NomeConversor()), QStringLiteral("1"),
                   QStringLiteral("inifile"), QStringLiteral("Morvexa.ini")});
    // The -1 removes the time limit, so the method blocks until the converter ends. The result
    // says that the process started and finished; the exit code is not part of it.
    const bool rodou = p.waitForStarted() && p.waitForFinished(-1);
    pnlAguarde->hide();
    return rodou;
}
