// The engine's print API and its pipeline: choosing the document of a
// screen's control, loading it, its parameters and datasets, the report on
// the band engine, the popup of documents and the bindings.
#include "UGenerator.h"

#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UPrincipalGerador.h"
#include "UCommand.h"
#include "URelat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include <optional>
#include <stdexcept>

namespace {

// In a menu text "&" marks the shortcut letter and is no part of the document's name: "&Alvara"
// must be looked up as "Alvara".
QString semAcesso(QString t) { return t.remove(QLatin1Char('&')); }

// Gives the text stored as a parameter's value. A date with time loses the time and keeps its day.
QString textoDoValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

TfrmRelat* TGenerator::Relat()
{
    // The dialog is created at its first use and kept for the later ones.
    if (!m_relat) m_relat = std::make_unique<TfrmRelat>(*this);
    return m_relat.get();
}

// ---------------------------------------------------------------- state

void TGenerator::LimpaParametros()
{
    Parametros.Limpa();
    FiltroCategoria.clear();
}

bool TGenerator::TemAnexos()
{
    if (CodigoDocumento == 0) return false;
    return m_conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"), {CodigoDocumento})
               .toInt() > 0;
}

// The attachments are looked up first, while CodigoDocumento still stands for this document. When
// there are some, the parameters survive the closing, because Imprimir prints the attachments with
// the same values and clears them at its end.
void TGenerator::FechaDocumento()
{
    if (!TemAnexos()) LimpaParametros();
    m_janela->FechaDocumento();
    m_dados.clear();
    NomeDocumento.clear();
}

// Only the client datasets are opened and hold rows; the providers and SQL datasets behind them
// are reached from AbreDataSet.
QStringList TGenerator::ListaDataSets()
{
    QStringList r;
    for (const auto& d : m_janela->Documento().DataSets)
        if (d->Classe.compare(QLatin1String("TClientDataSet"), Qt::CaseInsensitive) == 0) r << d->Nome;
    return r;
}

// Names are looked up in capitals. Null covers both an unknown dataset and one whose opening
// failed. The pointer leads into m_dados, so it must not be kept past FechaDocumento, which
// empties it.
const TDadosGerador* TGenerator::Dados(const QString& nome) const
{
    auto it = m_dados.constFind(TDocumentoGerador::NomeDataSet(nome).toUpper());
    return it == m_dados.constEnd() || !it->aberto ? nullptr : &*it;
}

// ---------------------------------------------------------------- print API

void TGenerator::Imprimir(const QString& tela, const QString& controle, const QString& documentoPadrao,
                          const QStringList& parametros, const QVariantList& valores)
{
    // The dialogs and the preview run their own event loop, so a second click can arrive while a
    // print is going on; it is ignored.
    if (m_imprimindo) return;
    m_imprimindo = true;
    QString documento = NomeDocumento;
    // A name already in NomeDocumento, such as one picked in the popup, comes first, then the
    // binding of this screen and control, then the caller's default. If all are empty,
    // ImprimeDocumento lets the user choose from the tree.
    if (documento.isEmpty() && !tela.isEmpty() && !controle.isEmpty())
        documento = m_conexao
                        .selectValue(QStringLiteral("SELECT NOME FROM GERADORCONFIGURACAO WHERE TELA = ? AND CONTROLE = ?"),
                                     {tela, controle})
                        .toString()
                        .trimmed();
    if (documento.isEmpty()) documento = documentoPadrao;
    ModoDesenho = false;
    try {
        if (ImprimeDocumento(documento, tela, parametros, valores)) {
            // Printing an attachment opens another document, so the main one's code is kept here
            // and put back before each attachment and after the last.
            const qint64 principal = CodigoDocumento;
            const auto anexos = m_conexao.select(
                QStringLiteral("SELECT G.NOME FROM GERADOR_ANEXO A JOIN GERADOR_ANEXO_ITEM I ON I.GERADOR_ANEXO_COD = A.COD "
                               "JOIN GERADOR G ON G.COD = I.GERADOR_COD WHERE A.GERADOR_COD = ?"),
                {principal});
            for (const QVariantList& a : anexos) {
                CodigoDocumento = principal;
                // FimDaImpressao turned this off at the end of the previous document. Without it,
                // an attachment printed with no screen name would load its own parameters over the
                // values already filled in.
                ValoresDados = true;
                ImprimeDocumento(a[0].toString().trimmed(), tela, parametros, valores);
            }
            CodigoDocumento = principal;
        }
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, Titulo(), e.message());
    }
    // The attachments are done: their values go too, so that the next
    // document starts from its own parameters.
    if (!ModoDesenho) LimpaParametros();
    // A document chosen in a popup prints once, whatever became of the print.
    if (m_janela->TemDocumento() && m_janela->Documento().EhRelatorio()) FechaDocumento();
    NomeDocumento.clear();
    // Tells the popup's handler that its click did reach a print.
    m_escolhaPopup = false;
    ValoresDados = false;
    m_imprimindo = false;
}

// Returns true only when the print went through, and only then does Imprimir go on to the
// attachments. A written spreadsheet makes GeraDocumento return false, so it ends the attachments
// as well.
bool TGenerator::ImprimeDocumento(const QString& documento, const QString& tela, const QStringList& nomes,
                                  const QVariantList& valores)
{
    bool carregado = false;
    // Without a name the user picks one from the tree; cancelling leaves carregado false and
    // nothing is printed.
    if (documento.isEmpty()) {
        TfrmRelat* relat = Relat();
        TListaRel::MontaArvore(*relat);
        if (relat->exec() == QDialog::Accepted) carregado = m_janela->CarregaDocumento();
    } else {
        carregado = m_janela->AbreDocumento(documento);
    }
    if (!carregado) return false;
    // A call from a screen loads the parameters of each document anew. Without a screen they are
    // loaded only if no values were given beforehand.
    if (!tela.isEmpty() || !ValoresDados) {
        Parametros.CarregaParametros(m_conexao, CodigoDocumento, !ModoDesenho);
        if (!tela.isEmpty()) ValoresDados = true;
    }
    QStringList faltam;
    // Every missing name is gathered before the message, so that the user sees them all at once.
    // Empty names are passed over here and below, and still hold their position against valores.
    for (const QString& n : nomes)
        if (!n.isEmpty() && !Parametros.ParametroPorNome(n)) faltam << QStringLiteral(" - ") + n;
    if (!faltam.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                         QStringLiteral("Não foram encontrados os seguintes parâmetros para impressão do documento (") +
                             NomeDocumento + QStringLiteral(").\n\n") + faltam.join(QLatin1Char('\n')) +
                             QStringLiteral("\n\nVerifique as configurações dos argumentos no modelo de impressão."));
        FechaDocumento();
        return false;
    }
    // Names and values pair by position and the shorter list sets the end: with three names and
    // two values, the third parameter keeps the value it was loaded with.
    for (int i = 0; i < nomes.size() && i < valores.size(); ++i)
        if (!nomes[i].isEmpty())
            if (TGeradorParamsItem* item = Parametros.ParametroPorNome(nomes[i])) item->Valor = textoDoValor(valores[i]);
    return GeraDocumento(true);
}

// Fills the popup with two commands and the documents of the category. The tag in each action's
// data tells the shared handler what to do: 1 configures the binding, 2 opens the editor and 0
// prints that document.
void TGenerator::MontaMenuModelos(const QString& categoria, const QString& tela, int indiceImagem, QMenu* popup,
                                  QAbstractButton* botao)
{
    Q_UNUSED(indiceImagem);
    if (!popup) return;
    Categoria.Nome = categoria;
    if (botao) {
        botao->setToolTip(QStringLiteral("Categoria [") + categoria + QLatin1Char(']'));
        botao->setFocus();
    }
    popup->clear();
    const QString controle = botao ? botao->objectName() : QString();
    // The document bound to this control gets the check mark, which the edit command later reads
    // back. Without a button the control's name is empty.
    const QString configurado =
        m_conexao.selectValue(QStringLiteral("SELECT NOME FROM GERADORCONFIGURACAO WHERE TELA = ? AND CONTROLE = ?"),
                              {tela, controle})
            .toString()
            .trimmed();
    const auto docs = m_conexao.select(QStringLiteral("SELECT G.NOME, G.TIPO FROM GERADOR G JOIN CATEGORIA C ON C.COD = G.CATEGORIA_COD "
                                                      "WHERE UPPER(C.NOME_INTERNO) = UPPER(?) ORDER BY G.NOME"),
                                       {categoria});
    // The menu may outlive the button. The guarded pointer turns null when the button is
    // destroyed, and the click is then skipped.
    QPointer<QAbstractButton> alvo(botao);
    auto item = [&](const QString& texto, int tag) {
        QAction* a = popup->addAction(texto);
        a->setData(tag);
        // The captures are copies because the handler runs long after this method has returned.
        connect(a, &QAction::triggered, this, [this, a, tela, controle, categoria, alvo] {
            const int tag = a->data().toInt();
            if (tag == 1) {
                FiltroCategoria = categoria;
                ConfiguraModelo(tela, controle, categoria);
            } else if (tag == 2) {
                NomeDocumento.clear();
                // The checked entry is the one to edit; with none checked the editor opens with an
                // empty name.
                for (QAction* x : a->parentWidget()->actions())
                    if (x->isChecked()) NomeDocumento = semAcesso(x->text());
                if (AbreGerador) AbreGerador(*this);
            } else {
                NomeDocumento = semAcesso(a->text());
                // The choice is printed through the button's own click, so the screen supplies its
                // usual parameters. The click runs at once: if the screen calls Imprimir, that
                // call finds NomeDocumento filled, uses it before the binding and resets this
                // flag.
                m_escolhaPopup = true;
                if (alvo) alvo->click();
                // When the click printed nothing the choice goes too.
                if (m_escolhaPopup) {
                    m_escolhaPopup = false;
                    NomeDocumento.clear();
                }
            }
        });
        return a;
    };
    item(QStringLiteral("Configurar modelo de impressão"), 1);
    item(QStringLiteral("Editar modelo de impressão"), 2)->setEnabled(static_cast<bool>(AbreGerador));
    popup->addSeparator();
    for (const QVariantList& d : docs) {
        QAction* a = item(d[0].toString().trimmed(), 0);
        a->setCheckable(true);
        a->setChecked(d[0].toString().trimmed() == configurado);
    }
}

// Binds the document chosen in the dialog to a control of a screen. Cancelling leaves the present
// binding as it was.
void TGenerator::ConfiguraModelo(const QString& tela, const QString& controle, const QString& categoria)
{
    TfrmRelat* relat = Relat();
    if (!categoria.isEmpty()) FiltroCategoria = categoria;
    TListaRel::MontaArvore(*relat);
    if (relat->exec() != QDialog::Accepted) return;
    // The accepted dialog leaves its choice in NomeDocumento; it has to be copied before that is
    // cleared.
    const QString nome = NomeDocumento;
    // The binding chooses from now on; the name does not linger as a choice
    // for the next print of another screen.
    NomeDocumento.clear();
    // Another workstation configuring the same control at once: its row
    // stands when this one is written, so the second try replaces it.
    for (int tentativa = 1;; ++tentativa) {
        try {
            m_conexao.execute(QStringLiteral("UPDATE OR INSERT INTO GERADORCONFIGURACAO (TELA, CONTROLE, NOME) VALUES (?, ?, ?) "
                                             "MATCHING (TELA, CONTROLE)"),
                              {tela, controle, nome});
            break;
        } catch (const DbError& e) {
            // Only clashes with another transaction are worth a second try; any other error goes
            // to the caller at once.
            const bool concorrencia = e.isUniqueViolation() || e.isUpdateConflict() || e.isDeadlock() || e.isLockTimeout();
            if (!concorrencia) throw;
            if (tentativa >= 2) {
                Dialogs::message(TMsgIcon::Warning, Titulo(),
                                 QStringLiteral("Outra estação está configurando o modelo de impressão deste controle. "
                                                "O modelo não foi alterado; tente novamente."));
                return;
            }
        }
    }
    Dialogs::message(TMsgIcon::Information, Titulo(), QStringLiteral("Novo modelo configurado para impressão: \n") + nome);
}

// ---------------------------------------------------------------- pipeline

bool TGenerator::ImprimePreview()
{
    // Anything but "S", a null or a missing row included, sends the report straight to the
    // printer.
    return m_conexao.selectValue(QStringLiteral("SELECT PREVIEW FROM GERADOR WHERE COD = ?"), {CodigoDocumento}).toString()
           == QLatin1String("S");
}

bool TGenerator::VerificaParametros()
{
    for (int i = 0; i < Parametros.Count(); ++i) {
        const TGeradorParamsItem& p = Parametros[i];
        // "0" counts as not filled in, like blanks: " 0 " is refused and "00" passes. The check
        // stops at the first required parameter that fails.
        if (p.Requerido && (p.Valor.trimmed().isEmpty() || p.Valor.trimmed() == QLatin1String("0"))) {
            Dialogs::message(TMsgIcon::Information, Titulo(), p.Mensagem());
            return false;
        }
    }
    return true;
}

// Runs at the end of every GeraDocumento, whether it succeeded or not, and drops what belongs to
// that one print.
void TGenerator::FimDaImpressao()
{
    QApplication::restoreOverrideCursor();
    // A chart stays open because its window still shows it, and in design mode the document is
    // still being edited. For these the rows remain and only their filters go.
    if (!ModoDesenho && m_janela->Documento().EhRelatorio()) FechaDocumento();
    for (TDadosGerador& d : m_dados) d.filtros.clear();
    m_prefeitura.clear();
    ValoresDados = false;
    FiltroCategoria.clear();
}

// Takes the open document through parameters, filters, datasets and output, stopping at the first
// step that fails. With mostra false it only opens the datasets. A false result also covers a
// print that ended in a spreadsheet.
bool TGenerator::GeraDocumento(bool mostra)
{
    // The destructor reaches FimDaImpressao from each of the returns below, and also when an
    // exception leaves the method.
    struct Fim {
        TGenerator* g;
        ~Fim() { g->FimDaImpressao(); }
    } fim{this};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto tx = m_conexao.startReadTransaction();
        DbStatement st(*tx, QStringLiteral("SELECT * FROM PREFEITURA, CONFIG ROWS 1"));
        st.open();
        if (st.fetch())
            for (int i = 0; i < st.columns().size(); ++i) {
                const QString nome = st.columns()[i].name.toUpper();
                // The query joins two tables into one row, and a column name may occur in both.
                // The first one is kept, so PREFEITURA wins over CONFIG.
                if (!m_prefeitura.contains(nome)) m_prefeitura.insert(nome, st.value(i));
            }
    } catch (const DbError&) {
        // The print goes on without these values; only the markers for them are affected.
        m_prefeitura.clear();
    }
    // The wait cursor must be gone before the parameters are asked for.
    QApplication::restoreOverrideCursor();
    // PedeParametros, when set, replaces the check entirely; VerificaParametros is not called
    // after it.
    const bool ok = PedeParametros ? PedeParametros(*this) : VerificaParametros();
    if (!ok) {
        if (!ModoDesenho) FechaDocumento();
        return false;
    }
    // Filters typed for filter parameters.
    QHash<QString, QVector<TFiltroGerador>> filtros;
    for (int i = 0; i < Parametros.Count(); ++i) {
        const TGeradorParamsItem& p = Parametros[i];
        // Items with Parametro set are left to the command's own preparation in AbreDataSet; the
        // others filter a dataset's rows, and a blank one filters nothing.
        if (p.Parametro || p.Valor.trimmed().isEmpty()) continue;
        QString erro;
        const auto f = ParametrosGerador::Filtro(p, p.Valor, &erro);
        if (!f) {
            Dialogs::message(TMsgIcon::Information, Titulo(), erro);
            return false;
        }
        // Filters on the same dataset add up under one key in capitals, the form in which the loop
        // below looks them up. A filter on a dataset the document lacks is dropped.
        if (!f->itens.isEmpty() && m_janela->Documento().DataSet(p.Dataset))
            filtros[TDocumentoGerador::NomeDataSet(p.Dataset).toUpper()].append(*f);
    }
    const bool exporta = mostra && ExportarDados && TemExportacao();
    // The request holds for one print: it is dropped even when the document has no export, so the
    // next print is not exported by surprise.
    ExportarDados = false;
    for (const QString& nome : ListaDataSets()) {
        // The assignment also replaces filters left from an earlier run: a dataset without any
        // gets an empty list. AbreDataSet keeps what is set here unless it fails.
        m_dados[nome.toUpper()].filtros = filtros.value(nome.toUpper());
        if (!AbreDataSet(nome)) return false;
        // The spreadsheet ends the print once written; the text file lets it go on.
        if (exporta && Exportacao == 1 && ExportaExcel(nome)) return false;
        if (exporta && Exportacao == 2 && !ExportaTexto(nome)) return false;
    }
    if (!mostra) return true;
    if (m_janela->Documento().EhRelatorio()) {
        std::shared_ptr<TReportDocument> doc;
        try {
            doc = MontaRelatorio();
        } catch (const std::exception& e) {
            Dialogs::message(TMsgIcon::Information, Titulo(),
                             QStringLiteral("Ocorreu uma falha ao tentar imprimir o relatório (") + NomeDocumento +
                                 QStringLiteral(").\n\n") + QString::fromUtf8(e.what()));
            return false;
        }
        // Design mode shows the preview whatever the document says, so a test from the designer
        // does not reach the printer directly.
        if (ImprimePreview() || ModoDesenho) {
            TReportOutput::PreviewModal(doc);
        } else if (!TReportOutput::PrintDefault(doc)) {
            Dialogs::message(TMsgIcon::Warning, Titulo(),
                             QStringLiteral("A impressora não aceitou o documento ") + NomeDocumento +
                                 QStringLiteral(". Nada foi impresso."));
            return false;
        }
        return true;
    }
    if (!ModoDesenho) m_janela->MostraGrafico();
    return true;
}

// Reads the whole result of a dataset's command into memory, so that the report, the label texts
// and the exports work without an open cursor.
bool TGenerator::AbreDataSet(const QString& nome)
{
    TDocumentoGerador& doc = m_janela->Documento();
    TDadosGerador& dados = m_dados[nome.toUpper()];
    dados.nome = nome;
    // The old rows go before anything can fail. Until the new ones are complete Dados returns
    // null, so a failed opening cannot print the data of the previous run.
    dados.aberto = false;
    dados.linhas.clear();
    // The command is found through a chain: the client dataset names its provider, and the
    // provider names the SQL dataset. A broken link gives null, and then only the client dataset's
    // own CommandText can serve.
    const TComponenteGerador* cds = doc.DataSet(nome);
    const TComponenteGerador* dsp = cds ? doc.DataSet(cds->Texto(QStringLiteral("ProviderName"))) : nullptr;
    const TComponenteGerador* sql = dsp ? doc.DataSet(dsp->Texto(QStringLiteral("DataSet"))) : nullptr;
    QString comando;
    // The command the designer's editor gives the client dataset comes
    // first; older documents keep it on the SQL dataset.
    if (cds && !cds->Texto(QStringLiteral("CommandText")).trimmed().isEmpty())
        comando = cds->Texto(QStringLiteral("CommandText"));
    else if (sql) comando = sql->Tem(QStringLiteral("CommandText")) ? sql->Texto(QStringLiteral("CommandText"))
                                                                 : sql->Linhas(QStringLiteral("SQL.Strings")).join(QLatin1Char('\n'));
    if (comando.trimmed().isEmpty()) {
        Dialogs::message(TMsgIcon::None, Titulo(), QStringLiteral("O dataset ") + nome + QStringLiteral(" está sem comando "));
        return false;
    }
    auto falha = [&](const QString& mensagem) {
        // While the command editor is active the error is shown there, beside the command being
        // written, instead of in a dialog.
        if (TfrmCommand* editor = TfrmCommand::Ativo())
            editor->MostraMensagem(mensagem);
        else
            Dialogs::message(TMsgIcon::Information, Titulo(),
                         QStringLiteral("Ocorreu uma falha ao tentar imprimir o relatório (") + NomeDocumento +
                             QStringLiteral(").\n\nDataset: ") + nome + QStringLiteral("\n\nMensagem do erro:\n") + mensagem);
        dados.filtros.clear();
        // FechaDocumento empties m_dados, so dados refers to nothing from here on; that is why its
        // filters are cleared first. It also clears NomeDocumento, which the message above still
        // needed.
        if (!NomeDocumento.isEmpty() && !ModoDesenho) FechaDocumento();
        LimpaParametros();
        return false;
    };
    DbConnection* conexao = m_janela->ConexaoDoDataSet(sql ? TextoGerador::Escreve(*sql) : QString());
    // A connection that exists but is closed is refused just like a missing one.
    if (!conexao || !conexao->isOpen())
        return falha(QStringLiteral("A conexão indicada no dataset não existe neste sistema."));
    QString texto, erro;
    QVariantList valores;
    // Splits the command into the text to run and the values bound to it below.
    if (!Parametros.PreparaComando(comando, texto, valores, &erro)) return falha(erro);
    try {
        // Document datasets only read: a command that writes fails here and
        // changes nothing.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto tx = conexao->startReadTransaction();
        // A block's body keeps its ":variables" as they stand.
        const bool bloco = texto.trimmed().startsWith(QStringLiteral("EXECUTE BLOCK"), Qt::CaseInsensitive);
        DbStatement st(*tx, texto, !bloco);
        st.bindAll(valores);
        // Thrown into the handler below, so that a command which is no query gets the same cleanup
        // and message as a database error.
        if (!st.isSelect()) throw DbError(QStringLiteral("O comando do dataset não é uma consulta."));
        st.open();
        // Fields, types and each row share one index: campos[c], tipos[c] and linhas[k][c] belong
        // together, and the exports and label texts rely on it.
        dados.campos.clear();
        dados.tipos.clear();
        for (const DbColumn& c : st.columns()) {
            dados.campos << c.name;
            dados.tipos << c.type;
        }
        while (st.fetch()) dados.linhas.append(st.row());
        st.closeCursor();
        // Every row has been copied by now and the transaction only read, so there is nothing to
        // commit.
        tx->rollback();
        QApplication::restoreOverrideCursor();
    } catch (const DbError& e) {
        // The cursor is restored once on either path, and before falha, whose dialog would
        // otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        dados.linhas.clear();
        return falha(e.message());
    }
    // Set only after the last row was read; from here Dados hands the dataset out.
    dados.aberto = true;
    return true;
}

std::shared_ptr<TReportDocument> TGenerator::MontaRelatorio()
{
    TContextoRelatorio ctx;
    // The engine reaches the data and the marker texts through these callbacks. They hold this
    // generator, which therefore has to outlive the rendering.
    ctx.dados = [this](const QString& nome) { return Dados(nome); };
    ctx.expande = [this](const QString& texto, const TReportRow*, const QString&) { return ExpandeParametros(texto); };
    ctx.expandeCampos = [this](const QString& texto, const TReportRow* linha, const QString& ds) {
        return ExpandeCampos(texto, linha, ds);
    };
    const TComponenteGerador& raiz = *m_janela->Documento().Raiz;
    ctx.titulo = raiz.Texto(QStringLiteral("ReportTitle"), NomeDocumento);
    // The default above serves a report without the property; this covers one where it is present
    // but empty.
    if (ctx.titulo.isEmpty()) ctx.titulo = NomeDocumento;
    QString principal;
    std::unique_ptr<TReport> r = RelatorioGerador::Monta(m_janela->Documento(), ctx, &principal);
    // Monta leaves the name of the report's main dataset in principal. When that one is open, the
    // report runs over its rows.
    if (const TDadosGerador* d = Dados(principal)) {
        TFonteGerador fonte(*d);
        return r->Render(fonte);
    }
    // A report over a dataset the document does not hold would print its
    // title alone, as if the query had found nothing.
    if (!principal.isEmpty() && !m_janela->Documento().DataSet(principal))
        throw std::runtime_error(QStringLiteral("O dataset \"%1\" do relatório não existe neste documento.")
                                     .arg(principal)
                                     .toStdString());
    // Reached when the report names no dataset, or one that the document holds but that was not
    // opened.
    return r->Render();
}

// ---------------------------------------------------------------- label texts

QString TGenerator::ExpandeParametros(const QString& texto)
{
    QString t = texto;
    if (!t.contains(QStringLiteral("</"))) return t;
    // Parameters: their values without the quotes of their SQL form; the
    // text keeps its own apostrophes.
    for (int i = 0; i < Parametros.Count(); ++i) {
        const TGeradorParamsItem& p = Parametros[i];
        const QString marca = QStringLiteral("</") + p.Name + QLatin1Char('>');
        if (!t.contains(marca, Qt::CaseInsensitive)) continue;
        QString valor = p.Valor;
        // A value typed in SQL form loses its outer quotes and its doubled ones: 'D''Oeste' prints
        // as D'Oeste. The size test spares a lone apostrophe, which both starts and ends the text.
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
            valor = valor.mid(1, valor.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        t.replace(marca, valor, Qt::CaseInsensitive);
    }
    // The municipality: markers recognised in capitals.
    auto empresa = [&](const QString& marca, const QVariant& valor) {
        // One marker in capitals is enough to replace its other spellings too: "</EMP_UF>
        // </emp_uf>" changes twice, while "</emp_uf>" alone stays as it is.
        if (t.contains(marca, Qt::CaseSensitive)) t.replace(marca, TReportFormat::autoText(valor), Qt::CaseInsensitive);
    };
    empresa(QStringLiteral("</EMP_NOME>"), m_prefeitura.value(QStringLiteral("NOME")));
    // The column DIZER has precedence, and MENSAGEM serves where the row has no such column.
    const QVariant dizer = m_prefeitura.contains(QStringLiteral("DIZER")) ? m_prefeitura.value(QStringLiteral("DIZER"))
                                                                          : m_prefeitura.value(QStringLiteral("MENSAGEM"));
    // Both markers print the same sentence, and one text fills only one of them: with </EMP_DIZER>
    // present, </EMP_MENSAGEM> is not looked at.
    if (t.contains(QStringLiteral("</EMP_DIZER>")))
        empresa(QStringLiteral("</EMP_DIZER>"), dizer);
    else
        empresa(QStringLiteral("</EMP_MENSAGEM>"), dizer);
    for (const char* c : {"CNPJ", "ENDERECO", "UF", "CEP", "FONE1", "FONE2", "FAX"})
        empresa(QStringLiteral("</EMP_%1>").arg(QLatin1String(c)), m_prefeitura.value(QLatin1String(c)));
    return t;
}

QString TGenerator::ExpandeTexto(const QString& texto, const TReportRow* linha, const QString& datasetLinha)
{
    // Parameters go first, so a field marker inside a parameter's value is expanded as well.
    return ExpandeCampos(ExpandeParametros(texto), linha, datasetLinha);
}

QString TGenerator::ExpandeCampos(const QString& texto, const TReportRow* linha, const QString& datasetLinha)
{
    QString t = texto;
    // Dataset fields: the row printing for its dataset, the first row of the others.
    for (const QString& nome : ListaDataSets()) {
        const TDadosGerador* d = Dados(nome);
        // Skips datasets the text does not mention. Field markers must match the case of the
        // names, unlike those of the parameters.
        if (!d || !t.contains(QStringLiteral("</") + nome + QLatin1Char('.'))) continue;
        // The printing row belongs to a single dataset. Its column index is used only there,
        // because the same index in another dataset would be another field.
        const bool daLinha = linha && linha->isValid() && nome.compare(datasetLinha, Qt::CaseInsensitive) == 0;
        const QVector<int> vis = daLinha ? QVector<int>() : d->Visiveis();
        for (int c = 0; c < d->campos.size(); ++c) {
            const QString marca = QStringLiteral("</") + nome + QLatin1Char('.') + d->campos[c] + QLatin1Char('>');
            if (!t.contains(marca)) continue;
            // For the other datasets the first row left by Visiveis counts; with no row the marker
            // gives an empty text.
            QVariant v = daLinha ? linha->value(c) : (vis.isEmpty() ? QVariant() : d->linhas[vis.first()].value(c));
            const DbType tipo = d->tipos.value(c);
            // Floats, money and scaled numbers with thousands and two decimals.
            const bool decimal = tipo == DbType::Float || tipo == DbType::Double || tipo == DbType::Numeric;
            // A null prints as nothing, so that it can be told from a real zero.
            const QString valor = v.isNull() ? QString()
                                  : decimal  ? TReportFormat::number(v.toDouble(), 2, true)
                                             : TReportFormat::autoText(v);
            t.replace(marca, valor);
        }
    }
    return t;
}
