// The send of the batch exporter, its history page with the follow-up of
// protocols, and the page that prints the pre-check.
#include "UExportacaoHORUSv2.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UHorusBasico.h"
#include "ULayout.h"
#include "ufrmrelHorusInconsist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Literals with accented letters come through here so that their bytes are read as UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }

// DbError and HorusErro carry their own message text, so they are tried by type first; another
// exception falls back to what(), read as UTF-8. Callers put "Erro: " in front.
QString erroTexto(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    if (const auto* h = dynamic_cast<const HorusErro*>(&e)) return h->Mensagem();
    return QString::fromUtf8(e.what());
}

// Both pointers are null for a kind whose rows carry no sent mark, so callers test tabela before
// they build SQL with it.
struct TTabelaTipo {
    const char* tabela;
    const char* chave;
};

// The item table and key of a marked kind (1 to 3).
TTabelaTipo tabelaDoTipo(int tipo)
{
    // Table and column names cannot be bound as parameters, so callers insert them into the SQL
    // text with arg(). They come from these literals, while keys and values go through "?".
    switch (tipo) {
    case 1: return {"ENTRADAS2", "CODENTR2"};
    case 2: return {"DISTRIB2", "COD_DISTRIB2"};
    case 3: return {"SAIDAS2", "COD_SAIDA2"};
    }
    return {nullptr, nullptr};
}

// The letter is the third argument of pr_horus_inconsistencias. Kind 4 has none, and
// btnEnviarClick skips the pre-check for it.
QString operacaoPreVerificacao(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("E");
    case 2: return QStringLiteral("D");
    case 3: return QStringLiteral("S");
    }
    return {};
}

// A key of the service's reply as a whole number.
qint64 inteiro(const QString& texto, const char* campo)
{
    bool ok = false;
    // The whole text must be a number once the outer blanks are gone: " 123 " gives 123, while ""
    // and "12a" throw. The error names the field and shows the text as it came.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) throw HorusErro(S("Hórus: %1 não é um número inteiro: ").arg(QLatin1String(campo)) + texto);
    return n;
}

// The reception time as the service writes it: day-month-year with hyphens
// and the time.
QDateTime leRecebimento(QString texto)
{
    // Hyphens become slashes so that one set of formats fits both spellings: "05-03-2024 14:20:00"
    // is read as "05/03/2024 14:20:00".
    texto = texto.trimmed().replace(QLatin1Char('-'), QLatin1Char('/'));
    // A format must match the whole text, so "05/03/2024 14:20" fails the first and is taken by
    // the second. A bare date gives midnight, which ConsultaProtocolosHorus relies on when it
    // writes the time back.
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(texto, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    // An invalid QDateTime tells the caller that no format fitted; EnviaLoteHorus then stores
    // null.
    return {};
}

} // namespace

// PageControl1 and tsGerador must exist before this runs, because the pages and the send button
// are attached to them. The closing call to AtualizaMenuHistorico needs the menu actions, the memo
// and cdsHistorico, so it stays last.
void TfrmExportacaoHORUSv2::criaPaginasEnvio()
{
    btnEnviar = botao<QPushButton>(tsGerador, "btnEnviar", QStringLiteral("Enviar"));
    if (auto* g = qobject_cast<QGridLayout*>(tsGerador->layout())) g->addWidget(btnEnviar, 2, 4);
    pnlAguarde = componente<QLabel>(this, "pnlAguarde");
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->hide();
    // One manager serves both the sends and the follow-ups. The services receive its raw pointer,
    // so it has to outlive them; the window owns it.
    m_rede = std::make_unique<QNetworkAccessManager>();

    // "Histórico"
    tsHistorico = componente<QWidget>(PageControl1, "tsHistorico");
    edtCompHist = componente<QLineEdit>(tsHistorico, "edtCompHist");
    // The mask fixes the positions that the readers cut out: left(2) is the month and mid(3, 4)
    // the year, so "03/2024" gives 3 and 2024. An unfilled field reads as "/", which does not
    // parse as a number.
    edtCompHist->setInputMask(QStringLiteral("99/9999;_"));
    edtCompHist->setMaximumWidth(80);
    auto* antHist = botao<QToolButton>(tsHistorico, "btnCompAntHist", QStringLiteral("<"));
    auto* proxHist = botao<QToolButton>(tsHistorico, "btnCompProxHist", QStringLiteral(">"));
    // Without focus, a click on an arrow leaves the keyboard where it was.
    for (QToolButton* b : {antHist, proxHist}) b->setFocusPolicy(Qt::NoFocus);
    cbxTipoHist = componente<QComboBox>(tsHistorico, "cbxTipoHist");
    cbxTipoHist->addItem(QStringLiteral("Todos"));
    for (int t = 1; t <= 4; ++t) cbxTipoHist->addItem(TextoTipo(t));
    cbxStatusHist = componente<QComboBox>(tsHistorico, "cbxStatusHist");
    // ConsultaHistorico compares these texts literally, and the last two are also the values that
    // ConsultaProtocolosHorus stores. Changing one here means changing it there too.
    cbxStatusHist->addItems({QStringLiteral("Todos"), QStringLiteral("Aguardando"), QStringLiteral("Finalizado")});
    btnConsHist = botao<QPushButton>(tsHistorico, "btnConsHist", QStringLiteral("Consultar"));
    btnDetalhes = botao<QPushButton>(tsHistorico, "btnDetalhes", S("Ver Inconsistências"));
    dbgHistorico = componente<QTableView>(tsHistorico, "dbgHistorico");
    dbgHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the actions added to the grid form its right-click menu.
    dbgHistorico->setContextMenuPolicy(Qt::ActionsContextMenu);
    edtQtdRegHist = componente<QLineEdit>(tsHistorico, "edtQtdRegHist");
    edtQtdRegHist->setReadOnly(true);
    edtQtdRegHist->setMaximumWidth(90);
    Consultartodososprotocolos1 = new QAction(QStringLiteral("Consultar todos os protocolos"), dbgHistorico);
    pItemConsSitProtocolo = new QAction(QStringLiteral("Consultar este protocolo"), dbgHistorico);
    PItemCopyInconsistClipBrd = new QAction(S("Copiar Insucessos para Área de Transf."), dbgHistorico);
    dbgHistorico->addActions({Consultartodososprotocolos1, pItemConsSitProtocolo, PItemCopyInconsistClipBrd});
    auto* lh = new QGridLayout(tsHistorico);
    lh->addWidget(rotulo(S("Competência:"), edtCompHist, tsHistorico), 0, 0);
    auto* ch = new QHBoxLayout;
    ch->addWidget(antHist);
    ch->addWidget(edtCompHist);
    ch->addWidget(proxHist);
    lh->addLayout(ch, 0, 1);
    lh->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cbxTipoHist, tsHistorico), 0, 2);
    lh->addWidget(cbxTipoHist, 0, 3);
    lh->addWidget(rotulo(QStringLiteral("Status Envio:"), cbxStatusHist, tsHistorico), 1, 2);
    lh->addWidget(cbxStatusHist, 1, 3);
    lh->addWidget(btnConsHist, 0, 4);
    lh->addWidget(btnDetalhes, 1, 4);
    lh->addWidget(dbgHistorico, 2, 0, 1, 6);
    lh->addWidget(rotulo(QStringLiteral(" Qtd Reg. "), edtQtdRegHist, tsHistorico), 3, 0);
    lh->addWidget(edtQtdRegHist, 3, 1);
    lh->setColumnStretch(5, 1);
    PageControl1->insertTab(1, tsHistorico, S("Histórico"));

    // The text of the current history row, uncovered by "Ver Inconsistências".
    lblInconsistencias = new QLabel(S("Inconsistências"), this);
    lblInconsistencias->setObjectName(QStringLiteral("lblInconsistencias"));
    memoInconsistencias = componente<QPlainTextEdit>(this, "memoInconsistencias");
    memoInconsistencias->setReadOnly(true);
    lblInconsistencias->hide();
    memoInconsistencias->hide();

    // "Inconsistências"
    tsInconsistencias = componente<QWidget>(PageControl1, "tsInconsistencias");
    auto* texto = new QLabel(S("Este relatório mostra os registros que não foram enviados devido a falta de alguma\r\n"
                               "informação. Logo, serve para mostrar o registro que está incorreto, para ser corrigido\r\n"
                               "e enviado posteriormente."),
                             tsInconsistencias);
    texto->setTextFormat(Qt::PlainText);
    auto* gParam = new QGroupBox(S(" Parâmetros "), tsInconsistencias);
    edtCompIncons = componente<QLineEdit>(gParam, "edtCompIncons");
    edtCompIncons->setInputMask(QStringLiteral("99/9999;_"));
    edtCompIncons->setMaximumWidth(80);
    auto* antInc = botao<QToolButton>(gParam, "btnCompAntIncons", QStringLiteral("<"));
    auto* proxInc = botao<QToolButton>(gParam, "btnCompProxIncons", QStringLiteral(">"));
    for (QToolButton* b : {antInc, proxInc}) b->setFocusPolicy(Qt::NoFocus);
    cbxTipoIncons = componente<QComboBox>(gParam, "cbxTipoIncons");
    // Kind 4 is left out because the pre-check has no operation letter for it.
    cbxTipoIncons->addItems({QStringLiteral("Todos"), TextoTipo(1), TextoTipo(2), TextoTipo(3)});
    // The page opens with no kind chosen, so currentText() is empty until the user picks one.
    cbxTipoIncons->setCurrentIndex(-1);
    btnImprimir = botao<QPushButton>(gParam, "btnImprimir", QStringLiteral("Imprimir"));
    auto* li = new QGridLayout(gParam);
    li->addWidget(rotulo(S("Competência:"), edtCompIncons, gParam), 0, 0);
    auto* ci = new QHBoxLayout;
    ci->addWidget(antInc);
    ci->addWidget(edtCompIncons);
    ci->addWidget(proxInc);
    li->addLayout(ci, 0, 1);
    li->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cbxTipoIncons, gParam), 1, 0);
    li->addWidget(cbxTipoIncons, 1, 1);
    li->addWidget(btnImprimir, 2, 1);
    auto* lv = new QVBoxLayout(tsInconsistencias);
    lv->addWidget(texto);
    lv->addWidget(gParam);
    lv->addStretch();
    PageControl1->insertTab(2, tsInconsistencias, S("Inconsistências"));

    // The dataset starts closed and without a connection; ConsultaHistorico gives it both the
    // connection and the SQL.
    cdsHistorico = new TClientDataSet(this, QStringLiteral("cdsHistorico"));

    connect(antHist, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompHist, false); });
    connect(proxHist, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompHist, true); });
    connect(antInc, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompIncons, false); });
    connect(proxInc, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompIncons, true); });
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnEnviarClick);
    connect(btnConsHist, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnConsHistClick);
    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnDetalhesClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnImprimirClick);
    connect(Consultartodososprotocolos1, &QAction::triggered, this, &TfrmExportacaoHORUSv2::Consultartodososprotocolos1Click);
    connect(pItemConsSitProtocolo, &QAction::triggered, this, &TfrmExportacaoHORUSv2::pItemConsSitProtocoloClick);
    connect(PItemCopyInconsistClipBrd, &QAction::triggered, this, &TfrmExportacaoHORUSv2::PItemCopyInconsistClipBrdClick);
    AtualizaMenuHistorico();
}

void TfrmExportacaoHORUSv2::closeEvent(QCloseEvent* event)
{
    // A send holds an open transaction and a running request that belong to this window, so a
    // request to close is refused until fimEnvio clears the flag.
    if (Enviando) {
        event->ignore();
        return;
    }
    TfrmCustomBase::closeEvent(event);
}

// Undoes the waiting state set by btnEnviarClick. A path that leaves that method after Enviando is
// set must pass through here, or the window can no longer be closed.
void TfrmExportacaoHORUSv2::fimEnvio()
{
    btnFechar->setEnabled(true);
    Enviando = false;
    pnlAguarde->hide();
}

// Checks the settings as they stand in the "Parâmetros" fields, which are also the ones the send
// reads, so edits not yet saved count.
bool TfrmExportacaoHORUSv2::ValidaParametrosHorus()
{
    QString falta;
    const QString ambiente = cbxAmbiente->currentText();
    if (ambiente.isEmpty()) falta += QStringLiteral("Informe o ambiente\r\n");
    // The credentials asked for are those of the chosen environment: with homologation selected,
    // blank production fields are no obstacle. With no environment chosen both flags are false,
    // and the message asks for the environment alone.
    const bool hom = ambiente == THorusConfig::Homologacao(), prod = ambiente == THorusConfig::Producao();
    if (hom && edtHomUsuario->text().isEmpty()) falta += S(" - Usuário do ambiente de homologação\r\n");
    if (prod && edtProdUsuario->text().isEmpty()) falta += S(" - Usuário do ambiente de produção\r\n");
    if (hom && edtHomSenha->text().isEmpty()) falta += S(" - Senha do ambiente de homologação\r\n");
    if (prod && edtProdSenha->text().isEmpty()) falta += S(" - Senha do ambiente de produção\r\n");
    if (falta.isEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Informe os seguintes dados: \r\n") + falta);
    // Brings the user to the page where the listed fields can be filled in.
    PageControl1->setCurrentWidget(tsParametros);
    return false;
}

void TfrmExportacaoHORUSv2::btnEnviarClick()
{
    TClientDataSet* ds = DadosDoTipo(TipoEnvioAtual);
    // Before a first consultation TipoEnvioAtual is 0, and after a send the dataset may be empty;
    // in both cases there is nothing to put in a batch.
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Favor realizar uma consulta selecionando \r\ncompetência e tipo de envio."));
        return;
    }
    PageControl1->setCurrentWidget(tsGerador);
    Enviando = true;
    btnFechar->setEnabled(false);
    pnlAguarde->setText(QStringLiteral("Aguarde, enviando dados..."));
    pnlAguarde->show();
    // Lets the waiting label be painted before the long work starts. User input is held back, so a
    // second click on "Enviar" cannot start another send from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        // The pre-check runs in the database over the month and kind, and one inconsistency is
        // enough to stop the send. Kind 4 goes straight to the parameters.
        if (TipoEnvioAtual <= 3) {
            // The month comes from CompetenciaDados, recorded for the rows shown, and not from the
            // edit field, which the user may have changed since. "03/2024" is passed as 3 and
            // 2024.
            const QVariant qtd = Banco()->selectValue(
                QStringLiteral("select count(*) as qtd from pr_horus_inconsistencias(?, ?, ?)"),
                {CompetenciaDados.left(2).toInt(), CompetenciaDados.mid(3, 4).toInt(), operacaoPreVerificacao(TipoEnvioAtual)});
            if (qtd.toInt() > 0) {
                TFuncaoGeral::Mensagem(S("Os dados a serem enviados estão inconsistentes.\r\n\r\nPor favor, verifique o relatório de "
                                         "inconsistência para detalhar os erros e tente novamente."));
                PageControl1->setCurrentWidget(tsInconsistencias);
                fimEnvio();
                return;
            }
        }
        // The parameters are checked first, so missing ones stop the send before a service is
        // created or a row is claimed. When either call returns false, the grid stays as it was.
        if (ValidaParametrosHorus() && EnviaLoteHorus()) {
            // The sent rows leave the grid.
            switch (TipoEnvioAtual) {
            case 1: ConsultaEntradas(); break;
            case 2: ConsultaDispensacoes(); break;
            case 3: ConsultaSaidas(); break;
            // Rows of kind 4 carry no sent mark, so there is nothing to consult again.
            default: break;
            }
            // The history is refreshed if it was already opened; otherwise it waits for the user's
            // own consultation.
            if (cdsHistorico->Active()) ConsultaHistorico();
        }
    } catch (const std::exception& e) {
        // Errors that EnviaLoteHorus does not handle itself, such as a failed pre-check query or a
        // database error other than a lock conflict during the claim, are shown here, and fimEnvio
        // still runs afterwards.
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    fimEnvio();
}

// Returns true once the transaction is committed. The service and the batch are prepared before
// the transaction opens, so a failure there leaves no lock behind. After that the order is fixed:
// claim the rows, call the service, mark the rows and record the send, commit.
bool TfrmExportacaoHORUSv2::EnviaLoteHorus()
{
    std::unique_ptr<HorusWSAsync> servico;
    try {
        DefineAmbienteHorus();
        servico = ObtemServicoHorusAsync(m_rede.get(), Ambiente);
    } catch (const HorusErro& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.Mensagem());
        return false;
    }
    const QString ambiente = cbxAmbiente->currentText();
    const bool hom = ambiente == THorusConfig::Homologacao();
    // User and password are taken from the same environment. An environment text other than
    // homologation selects the production pair.
    servico->DefineCredencial({hom ? edtHomUsuario->text() : edtProdUsuario->text(), hom ? edtHomSenha->text() : edtProdSenha->text()});
    const std::optional<THorusLote> lote = MontaLote();
    // MontaLote has already told the user about a failure, so this leaves without a further
    // message. No row has been claimed yet.
    if (!lote) return false;

    // The rows are claimed in the send's transaction before the call: a
    // second workstation sending them waits for this one and finds them sent.
    const TTabelaTipo t = tabelaDoTipo(TipoEnvioAtual);
    QVector<qint64> chaves;
    std::unique_ptr<DbTransaction> tx = Banco()->startTransaction();
    // Kind 4 has no table to mark. Its transaction carries the send record alone.
    if (t.tabela) {
        bool tomadas = false;
        try {
            // The condition on 'N' makes the update test and claim a row in one step: a row
            // already at 'S' is not touched and the count comes back as 0.
            const QString claim = QStringLiteral("update %1 set ENVIADO_HORUS = 'S' where %2 = ? and ENVIADO_HORUS = 'N'")
                                      .arg(QLatin1String(t.tabela), QLatin1String(t.chave));
            for (const THorusRegistro& r : lote->registros) {
                const qint64 chave = inteiro(r.produto.coRegistroOrigem.value_or(QString()), "coRegistroOrigem");
                // A count other than 1 means that the row was sent meanwhile or no longer exists.
                // A key that appears twice in the batch also ends here, because its first claim
                // has already set 'S'.
                if (tx->execute(claim, {chave}) != 1) {
                    tomadas = true;
                    break;
                }
                chaves << chave;
            }
        } catch (const DbError& e) {
            // These three errors mean that another transaction holds or has changed the row, which
            // is treated like a row already sent. Other database errors go up to btnEnviarClick.
            if (!e.isDeadlock() && !e.isLockTimeout() && !e.isUpdateConflict()) throw;
            tomadas = true;
        }
        // The batch goes whole or not at all. If the seventh of ten rows is taken, the rollback
        // returns the first six to 'N' and the service is not called.
        if (tomadas) {
            tx->rollback();
            TFuncaoGeral::Mensagem(S("Os registros desta consulta já foram enviados por outra estação.\r\n"
                                     "Nada foi enviado; consulte novamente."));
            return false;
        }
    }

    THorusProtocolo protocolo;
    try {
        // The transaction stays open during the call, so the claimed rows remain locked until the
        // answer is known. On a HorusErro the rollback puts them back to 'N', ready for another
        // send.
        protocolo = servico->EnviaLote(*lote);
    } catch (const HorusErro& e) {
        tx->rollback();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.Mensagem());
        return false;
    }

    // Accepted: the marks and the send record commit together. A reception
    // time that cannot be read leaves the timestamp empty; the text as it
    // came is kept for the follow-up.
    UltimoProtocolo = protocolo.nuProtocoloEntrada;
    // From here on the service has the batch, and a database failure cannot take that back. The
    // error message below therefore carries the protocol number.
    try {
        if (t.tabela) {
            const QString marca = QStringLiteral("update %1 set PROTOCOLO_HORUS = ? where %2 = ?")
                                      .arg(QLatin1String(t.tabela), QLatin1String(t.chave));
            // The keys are the ones claimed above. The protocol is cut to 25 characters here and
            // in the send record alike, so the two can be matched; UltimoProtocolo keeps the full
            // text.
            for (qint64 chave : chaves) tx->execute(marca, {UltimoProtocolo.left(25), chave});
        }
        // A refused insert is reported on its own and the commit still follows, so the rows keep
        // their marks and are not offered again after the service has accepted them.
        try {
            const QDateTime recebimento = leRecebimento(protocolo.dtRecebimento);
            // No status is written, so a new record has a null status unless the table supplies
            // one. The history query treats null as "Aguardando". METODO holds the text of
            // TextoTipo, from which the follow-up finds the kind again.
            tx->execute(QStringLiteral("insert into HORUS_WS_RETORNO (PROTOCOLO, DT_RECEBIMENTO_PROTOCOLO, DT_RECEBIMENTO_TEXTO, "
                                       "AMBIENTE, HORUS_USUARIO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {UltimoProtocolo.left(25), recebimento.isValid() ? QVariant(recebimento) : QVariant(),
                         protocolo.dtRecebimento.left(40), ambiente, hom ? edtHomUsuario->text() : edtProdUsuario->text(),
                         TextoTipo(TipoEnvioAtual), CompetenciaDados.left(2).toInt(), CompetenciaDados.mid(3, 4).toInt()});
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
        }
        tx->commit();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e) + QStringLiteral("\r\nProtocolo: ") + UltimoProtocolo);
        return false;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Protocolo: ") + protocolo.nuProtocoloEntrada + QStringLiteral("\r\n") +
                           QStringLiteral("Recebimento: ") + protocolo.dtRecebimento);
    return true;
}

// ------------------------------------------------------------------ history

void TfrmExportacaoHORUSv2::btnConsHistClick() { ConsultaHistorico(); }

// Each filter adds its condition together with its value, which keeps the values in the order of
// the "?" marks. The dataset is then reopened and a new model is built on it.
void TfrmExportacaoHORUSv2::ConsultaHistorico()
{
    QStringList condicoes;
    QVariantList p;
    bool okMes = false, okAno = false;
    const int mes = edtCompHist->text().left(2).toInt(&okMes), ano = edtCompHist->text().mid(3, 4).toInt(&okAno);
    // Month and year filter together or not at all. "03/2024" adds 3 and 2024, while an unfilled
    // field adds nothing and records of other months are listed too.
    if (okMes && okAno) {
        condicoes << QStringLiteral("hr.competencia_mes = ?") << QStringLiteral("hr.competencia_ano = ?");
        p << mes << ano;
    }
    if (cbxTipoHist->currentIndex() > 0) {
        condicoes << QStringLiteral("hr.metodo = ?");
        p << cbxTipoHist->currentText();
    }
    if (cbxStatusHist->currentText() == QLatin1String("Aguardando"))
        condicoes << QStringLiteral("(hr.status_processamento = 'Aguardando' or hr.status_processamento is null)");
    else if (cbxStatusHist->currentText() == QLatin1String("Finalizado"))
        condicoes << QStringLiteral("hr.status_processamento = 'Finalizado'");
    // These conditions do not depend on the filters, so the "where" has something after it even
    // when no filter is set.
    condicoes << QStringLiteral("hr.sys_usr_del is null") << QStringLiteral("hr.sys_dtt_del is null")
              << QStringLiteral("hr.protocolo is not null");
    const QString sql = QStringLiteral(
        "select hr.cod_horus_ws_retorno, hr.protocolo, coalesce(hr.status_processamento, 'Aguardando') as status_processamento,"
        " hr.xml_incons_arq, hr.ambiente, hr.horus_usuario, hr.metodo, hr.dt_envio, hr.sys_usr_del, hr.sys_dtt_del,"
        " hr.competencia_mes, hr.competencia_ano, hr.cod_horus_status, hr.dt_recebimento_protocolo, hr.dt_recebimento_texto"
        " from horus_ws_retorno hr where ") + condicoes.join(QStringLiteral("\nand ")) +
        QStringLiteral(" order by hr.dt_envio desc, hr.metodo");
    // The model reads from the dataset, so the view lets go of it and it is deleted before the
    // dataset is closed.
    dbgHistorico->setModel(nullptr);
    delete m_modeloHist;
    m_modeloHist = nullptr;
    cdsHistorico->Close();
    cdsHistorico->SetConnection(Banco());
    cdsHistorico->CommandText = sql;
    cdsHistorico->SetParams(p);
    try {
        // On failure the dataset stays closed: the grid gets a model without columns, the count
        // shows 0 and the menu items that need a row are disabled.
        cdsHistorico->Open();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    m_modeloHist = new TDataSetModel(cdsHistorico, this);
    if (cdsHistorico->Active())
        m_modeloHist->SetColumns({QStringLiteral("COD_HORUS_WS_RETORNO"), QStringLiteral("METODO"), QStringLiteral("PROTOCOLO"),
                                  QStringLiteral("DT_RECEBIMENTO_PROTOCOLO"), QStringLiteral("STATUS_PROCESSAMENTO"),
                                  QStringLiteral("XML_INCONS_ARQ")},
                                 {QStringLiteral("Cod."), QStringLiteral("Tip. Envio"), QStringLiteral("Protocolo"),
                                  QStringLiteral("Data Protocolo"), QStringLiteral("Status Processamento"), S("Inconsistências")});
    dbgHistorico->setModel(m_modeloHist);
    // setModel gives the view a new selection model, so this connection has to be made again after
    // it. It keeps the dataset on the selected row: view rows count from 0 and RecNo from 1, so
    // row 4 is record 5. The comparison avoids moving to the record already current.
    connect(dbgHistorico->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() + 1 != cdsHistorico->RecNo()) cdsHistorico->SetRecNo(i.row() + 1);
        AtualizaMenuHistorico();
    });
    edtQtdRegHist->setText(QString::number(cdsHistorico->Active() ? cdsHistorico->RecordCount() : 0));
    AtualizaMenuHistorico();
}

void TfrmExportacaoHORUSv2::AtualizaMenuHistorico()
{
    // The text and the menu follow the current record of the dataset, so a caller that moves the
    // record must do so before calling this.
    const bool linhas = cdsHistorico && cdsHistorico->Active() && !cdsHistorico->IsEmpty();
    pItemConsSitProtocolo->setEnabled(linhas);
    const QString texto = linhas ? cdsHistorico->Value(QStringLiteral("XML_INCONS_ARQ")).toString() : QString();
    // A protocol followed up without problems holds "Sem inconsistências.", which is text too and
    // can be copied.
    PItemCopyInconsistClipBrd->setEnabled(!texto.isEmpty());
    // The memo is filled even while hidden, so it already fits the current row when it is
    // uncovered.
    memoInconsistencias->setPlainText(texto);
}

void TfrmExportacaoHORUSv2::PItemCopyInconsistClipBrdClick()
{
    if (!cdsHistorico->Active() || cdsHistorico->IsEmpty()) return;
    const QString texto = cdsHistorico->Value(QStringLiteral("XML_INCONS_ARQ")).toString();
    if (!texto.isEmpty()) QApplication::clipboard()->setText(texto);
}

void TfrmExportacaoHORUSv2::btnDetalhesClick()
{
    // This is the state to switch to: hidden now means wide next.
    const bool largo = !memoInconsistencias->isVisible();
    lblInconsistencias->setVisible(largo);
    memoInconsistencias->setVisible(largo);
    // Showing the text widens the window from 800 to 1230 and moves its left edge from 280 to 100
    // to make room. The top and the height stay as they are.
    setGeometry(largo ? 100 : 280, y(), largo ? 1230 : 800, height());
    AtualizaMenuHistorico();
}

void TfrmExportacaoHORUSv2::ConsultaSituacaoProtocolos(bool todos)
{
    if (!cdsHistorico->Active() || cdsHistorico->IsEmpty()) return;
    if (cdsHistorico->Value(QStringLiteral("PROTOCOLO")).toString().isEmpty()) return;
    if (!ValidaParametrosHorus()) return;
    // Keeps the user from changing the settings, the filters or the current row while the
    // follow-up uses them.
    PageControl1->setEnabled(false);
    pnlAguarde->setText(QStringLiteral("Aguarde, consultando dados..."));
    pnlAguarde->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The history is reopened below, which loses the position; the key is kept to find the row
    // again.
    const qint64 atual = cdsHistorico->Value(QStringLiteral("COD_HORUS_WS_RETORNO")).toLongLong();
    QVector<qint64> codigos;
    if (todos) {
        for (int i = 0; i < cdsHistorico->RecordCount(); ++i) {
            // Finished protocols are passed over. The row is read by its index, so the current
            // record does not move.
            const QString status = cdsHistorico->RowValue(i, cdsHistorico->FieldByName(QStringLiteral("STATUS_PROCESSAMENTO"))->Index()).toString();
            if (status.isEmpty() || status == QLatin1String("Aguardando"))
                codigos << cdsHistorico->RowValue(i, cdsHistorico->FieldByName(QStringLiteral("COD_HORUS_WS_RETORNO"))->Index()).toLongLong();
        }
    } else {
        codigos << atual;
    }
    // The first error ends the round, so a service that is down does not bring up a message for
    // each remaining protocol.
    for (qint64 c : codigos)
        if (!ConsultaProtocolosHorus(c)) break;
    // Runs after an error as well, because protocols handled before it have already been updated.
    ConsultaHistorico();
    // With the "Aguardando" filter set, a protocol that has just finished is no longer in the
    // list, so the row may not be found.
    cdsHistorico->Locate(QStringLiteral("COD_HORUS_WS_RETORNO"), atual);
    AtualizaMenuHistorico();
    PageControl1->setEnabled(true);
    pnlAguarde->hide();
}

// Asks the service for the result of one protocol and then for its inconsistencies, and brings the
// item rows and the history record up to date. The history record is updated last: an exception
// before that leaves its old status, so the protocol can be asked for again.
bool TfrmExportacaoHORUSv2::ConsultaProtocolosHorus(qint64 codRetorno)
{
    const auto linhas = Banco()->select(QStringLiteral("select PROTOCOLO, DT_RECEBIMENTO_PROTOCOLO, DT_RECEBIMENTO_TEXTO, METODO "
                                                       "from HORUS_WS_RETORNO where COD_HORUS_WS_RETORNO = ?"),
                                        {codRetorno});
    // A record that no longer exists is not an error, and the caller goes on with the next key.
    if (linhas.isEmpty()) return true;
    const QVariantList& l = linhas.first();
    // The kind is found by comparing the stored METODO text with TextoTipo. Without a match it
    // stays 0: no item row is touched, but the status and the text are still recorded.
    int tipo = 0;
    for (int t = 1; t <= 4; ++t)
        if (l[3].toString() == TextoTipo(t)) tipo = t;
    try {
        DefineAmbienteHorus();
        auto servico = ObtemServicoHorusAsync(m_rede.get(), Ambiente);
        const bool hom = cbxAmbiente->currentText() == THorusConfig::Homologacao();
        servico->DefineCredencial({hom ? edtHomUsuario->text() : edtProdUsuario->text(), hom ? edtHomSenha->text() : edtProdSenha->text()});
        THorusProtocolo p;
        p.nuProtocoloEntrada = l[0].toString();
        // The reception time goes back to the service in its own form, with hyphens. A stored
        // midnight is written as the date alone, "05-03-2024", because that is how leRecebimento
        // stores a date without a time; another time gives "05-03-2024 14:20:00".
        if (!l[1].isNull()) {
            const QDateTime d = l[1].toDateTime();
            p.dtRecebimento = d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd-MM-yyyy"))
                                                      : d.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        } else {
            p.dtRecebimento = l[2].toString();   // kept as received when it could not be read
        }
        const THorusResultado resultado = servico->consultarResultadoProcessamento(p);
        QString status;
        // Both waiting answers are stored as "Aguardando". An answer not listed here leaves the
        // status empty; it is stored as null, and the history shows it as waiting.
        if (resultado.situacaoProcessamento == QLatin1String("AGUARDANDO") ||
            resultado.situacaoProcessamento == QLatin1String("AGUARDANDO_REPROCESSAMENTO"))
            status = QStringLiteral("Aguardando");
        else if (resultado.situacaoProcessamento == QLatin1String("FINALIZADO"))
            status = QStringLiteral("Finalizado");
        bool mudouLinhas = false;
        for (const THorusResultadoRegistro& r : resultado.registros) {
            // Results without a product have no item row to update, and neither do kinds outside 1
            // to 3.
            if (!r.temProduto || tipo < 1 || tipo > 3) continue;
            const qint64 chave = inteiro(r.coRegistroOrigem, "coRegistroOrigem");
            const qint64 codigo = inteiro(r.coRegistro, "coRegistro");
            // The code is checked as a number and written back in plain form, so "0042" is stored
            // as "42". The method commits by itself, so codes written before a later failure
            // remain.
            GravaCodigoRegistroHorus(tipo, chave, QString::number(codigo));
            mudouLinhas = true;
        }
        const QVector<THorusInconsistencia> incons = servico->consultarInconsistencias(p);
        QString texto;
        // Index 0 is a filler so that kinds 1 to 3 select their label directly.
        static const char* const rotulos[] = {"", "Cód. Entrada: ", "Cód. Distribuição: ", "Cód. Saída: "};
        for (const THorusInconsistencia& i : incons) {
            // For kinds without an item table the key stays 0 and the text shows "Código: 0".
            qint64 chave = 0;
            if (tipo >= 1 && tipo <= 3) {
                chave = inteiro(i.coRegistroOrigem, "coRegistroOrigem");
                texto += S(rotulos[tipo]) + QString::number(ObtemCodigoDocumento(tipo, chave)) + QStringLiteral("\r\n");
            }
            texto += S("Código: ") + QString::number(chave) + QStringLiteral("\r\n") + QStringLiteral("Campo: ") + i.campo +
                     QStringLiteral("\r\n") + QStringLiteral("Valor: ") + i.valor + QStringLiteral("\r\n") +
                     QStringLiteral("Mensagem: ") + i.mensagem + QStringLiteral("\r\n") + QString(98, QLatin1Char('-')) +
                     QStringLiteral("\r\n") + QStringLiteral("\r\n");
            // The rejected row becomes available for a new send. A row with two inconsistencies is
            // released twice, with the same result.
            if (tipo >= 1 && tipo <= 3) {
                LiberaReenvio(tipo, chave);
                mudouLinhas = true;
            }
        }
        // An empty text is stored as "Sem inconsistências.", while texto itself stays empty, so
        // the warning below is not shown in that case.
        Banco()->execute(QStringLiteral("update HORUS_WS_RETORNO set STATUS_PROCESSAMENTO = ?, XML_INCONS_ARQ = ? "
                                        "where COD_HORUS_WS_RETORNO = ?"),
                         {status.isEmpty() ? QVariant() : QVariant(status),
                          texto.trimmed().isEmpty() ? S("Sem inconsistências.") : texto, codRetorno});
        // The grid is consulted again when it shows the same kind and rows of it changed; a grid
        // of another kind is not affected by this protocol.
        if (mudouLinhas && TipoEnvioAtual == tipo && DadosDoTipo(tipo)->Active()) {
            switch (tipo) {
            case 1: ConsultaEntradas(); break;
            case 2: ConsultaDispensacoes(); break;
            case 3: ConsultaSaidas(); break;
            }
        }
        if (!texto.isEmpty())
            TFuncaoGeral::Mensagem(S("Atenção: O Hórus retornou algumas inconsistências. \r\nOs registros inconsistentes já estão "
                                     "disponíveis para reenvio. \r\nPor favor, corrija as inconsistências e envie novamente."));
        return true;
    } catch (const std::exception& e) {
        // The error is shown here, so the caller needs only the false to stop.
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
        return false;
    }
}

// Works in its own short transaction. A database error is rolled back and shown without being
// passed on, so the follow-up continues with the next row.
void TfrmExportacaoHORUSv2::GravaCodigoRegistroHorus(int tipo, qint64 chave, const QString& codigo)
{
    const TTabelaTipo t = tabelaDoTipo(tipo);
    if (!t.tabela) return;
    auto tx = Banco()->startTransaction();
    try {
        tx->execute(QStringLiteral("update %1 set COD_REGISTRO_HORUS = ? where %2 = ?").arg(QLatin1String(t.tabela), QLatin1String(t.chave)),
                    {codigo, chave});
        tx->commit();
    } catch (const DbError& e) {
        tx->rollback();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         THorusBasico::TextoErroBanco(S("Não foi possível executar a operação.\r\nMensagem: "), e));
    }
}

// Takes back what the send wrote: 'N' is the value that the claim in EnviaLoteHorus requires, and
// the old protocol is removed. COD_REGISTRO_HORUS is left as it is. As in
// GravaCodigoRegistroHorus, a database error is shown and not passed on.
void TfrmExportacaoHORUSv2::LiberaReenvio(int tipo, qint64 chave)
{
    const TTabelaTipo t = tabelaDoTipo(tipo);
    if (!t.tabela) return;
    auto tx = Banco()->startTransaction();
    try {
        tx->execute(QStringLiteral("update %1 set ENVIADO_HORUS = 'N', PROTOCOLO_HORUS = null where %2 = ?")
                        .arg(QLatin1String(t.tabela), QLatin1String(t.chave)),
                    {chave});
        tx->commit();
    } catch (const DbError& e) {
        tx->rollback();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         THorusBasico::TextoErroBanco(S("Não foi possível executar a operação.\r\nMensagem: "), e));
    }
}

// The service answers with the key of the item row; this finds the code of the document the item
// belongs to, which goes into the inconsistency text.
qint64 TfrmExportacaoHORUSv2::ObtemCodigoDocumento(int tipo, qint64 chave)
{
    static const char* const sql[] = {nullptr, "select e.codentr as codigo from entradas2 e where e.codentr2 = ?",
                                      "select d.coddistr as codigo from distrib2 d where d.cod_distrib2 = ?",
                                      "select s.codsai as codigo from saidas2 s where s.cod_saida2 = ?"};
    // Has to come before the array is indexed, since the array ends at 3 and its entry 0 is null.
    if (tipo < 1 || tipo > 3) return 0;
    const QVariant v = Banco()->selectValue(QLatin1String(sql[tipo]), {chave});
    // A missing row or a null code gives 0.
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// ---------------------------------------------------------- inconsistencies

void TfrmExportacaoHORUSv2::btnImprimirClick()
{
    bool okMes = false, okAno = false;
    const int mes = edtCompIncons->text().left(2).toInt(&okMes);
    // The year needs only to be a number, so its value is dropped and the flag kept. The month
    // must also lie between 1 and 12: "13/2024" and "00/2024" are refused.
    edtCompIncons->text().mid(3, 4).toInt(&okAno);
    if (!okMes || !okAno || mes < 1 || mes > 12) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Informe a Competência corretamente\r\n"));
        return;
    }
    try {
        // The report form lives on the stack and is destroyed when this block ends, even if Emite
        // throws.
        TfrmRelHorusInconsist rel(this);
        rel.Emite(edtCompIncons->text(), TfrmRelHorusInconsist::Operacao(cbxTipoIncons->currentText()));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
}
