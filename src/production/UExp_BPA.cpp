/*
 * Drives an export from the typed choices to the finished file. Calculating turns the unit list
 * and filters into SQL with bound values, abreLinhas loads the result into memory and Valor reads
 * it back; exporting writes a header and then the lines that a derived window formats from those
 * rows. m_calculado ties the two steps together: calculoPronto sets it, and a change of the
 * choices, a new calculation or a finished export takes it back. m_lendo silences the change
 * signals while the code itself fills fields. A derived constructor must call montaComuns before
 * ligaComuns.
 */
#include "UExp_BPA.h"

#include "Dialogs.h"
#include "LocalSettings.h"
#include "UBPALayout.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>

namespace {

// Stands for null and blank financing types alike. condicaoFinanciamento recognises the entry by
// this exact text, so the list and the filter must use the same constant.
const QString kNaoInformado = QStringLiteral("[NÃO INFORMADO]");
// Row buffers of the calculated rows: values apart by 0x1F, a null as 0x1E.
constexpr char kSeparador = '\x1F';
// A null needs a mark of its own: an empty text takes no bytes between separators, and Valor hands
// the two back differently.
constexpr char kNulo = '\x1E';

QString competenciaVazia() { return QStringLiteral("  /    "); }

}  // namespace

TfrmExp_BPA::TfrmExp_BPA(QWidget* parent) : TfrmCustomBase(parent) {}

// Creates every shared widget first and then places the input rows 0 to 4, so it returns 5. The
// progress bar, the status field and the three main buttons are created here but not placed; the
// derived window puts them in its own layout.
int TfrmExp_BPA::montaComuns(QGridLayout* g, QWidget* pai)
{
    edtUPSResp = componente<QLineEdit>(pai, "edtUPSResp");
    spbtnPesqUPSResp = botao<QToolButton>(pai, "spbtnPesqUPSResp", QStringLiteral("..."));
    spbtnPesqUPSResp->setToolTip(QStringLiteral("Pesquisa Unidades(UPS)"));
    spbtnPesqUPSResp->setAccessibleName(QStringLiteral("Pesquisa Unidades(UPS)"));
    edtNomeUPSResp = componente<QLineEdit>(pai, "edtNomeUPSResp");
    edtNomeUPSResp->setReadOnly(true);
    edtNomeUPSResp->setFocusPolicy(Qt::NoFocus);
    edtCompet = componente<QLineEdit>(pai, "edtCompet");
    // The mask fixes the month in the first two characters, which spbtnArquivoClick relies on when
    // it cuts the month out of the text.
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    sbtCompetAnterior = botao<QToolButton>(pai, "sbtCompetAnterior", QStringLiteral("<"));
    sbtCompetAnterior->setToolTip(QStringLiteral("Competência anterior"));
    sbtCompetAnterior->setAccessibleName(QStringLiteral("Competência anterior"));
    edtGeraUPS = componente<QLineEdit>(pai, "edtGeraUPS");
    ListaCodigos::Prepara(edtGeraUPS, true);
    btnPesqUPS = botao<QPushButton>(pai, "btnPesqUPS", QStringLiteral("Pesquisa de UPS"));
    btnIncluiTodas = botao<QPushButton>(pai, "btnIncluiTodas", QStringLiteral("Inclui todas as UPS"));
    cklFinanciamento = componente<QListWidget>(pai, "cklFinanciamento");
    cklFinanciamento->setMaximumHeight(90);
    edtArquivo = componente<QLineEdit>(pai, "edtArquivo");
    // The path is not typed: it comes from the dialog of spbtnArquivoClick and is cleared after a
    // successful export.
    edtArquivo->setReadOnly(true);
    spbtnArquivo = botao<QToolButton>(pai, "spbtnArquivo", QStringLiteral("..."));
    spbtnArquivo->setToolTip(QStringLiteral("Arquivo de exportação"));
    spbtnArquivo->setAccessibleName(QStringLiteral("Arquivo de exportação"));
    pbExportacao = componente<QProgressBar>(pai, "pbExportacao");
    pbExportacao->setVisible(false);
    edtStatus = componente<QLineEdit>(pai, "edtStatus");
    edtStatus->setReadOnly(true);
    btnCalcular = botao<QPushButton>(pai, "btnCalcular", QStringLiteral("Calcular"));
    btnExportar = botao<QPushButton>(pai, "btnExportar", QStringLiteral("Exportar"));
    btnFechar = botao<QPushButton>(pai, "btnFechar", QStringLiteral("Fechar"));

    int l = 0;
    auto* resp = new QHBoxLayout;
    resp->addWidget(edtUPSResp);
    resp->addWidget(spbtnPesqUPSResp);
    resp->addWidget(edtNomeUPSResp, 1);
    // In each label and field pair only the second call advances l, so both land in the same row.
    g->addWidget(rotulo(QStringLiteral("UPS Respons.:"), edtUPSResp, pai), l, 0);
    g->addLayout(resp, l++, 1);
    auto* comp = new QHBoxLayout;
    comp->addWidget(edtCompet);
    comp->addWidget(sbtCompetAnterior);
    comp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Competência:"), edtCompet, pai), l, 0);
    g->addLayout(comp, l++, 1);
    auto* gera = new QHBoxLayout;
    gera->addWidget(edtGeraUPS, 1);
    gera->addWidget(btnPesqUPS);
    gera->addWidget(btnIncluiTodas);
    g->addWidget(rotulo(QStringLiteral("Gerar UPS:"), edtGeraUPS, pai), l, 0);
    g->addLayout(gera, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo Financiamento:"), cklFinanciamento, pai), l, 0);
    g->addWidget(cklFinanciamento, l++, 1);
    auto* arq = new QHBoxLayout;
    arq->addWidget(edtArquivo, 1);
    arq->addWidget(spbtnArquivo);
    g->addWidget(rotulo(QStringLiteral("Arquivo:"), edtArquivo, pai), l, 0);
    g->addLayout(arq, l++, 1);
    return l;
}

// The widget pointers have no initial value, so this runs only after montaComuns. The derived
// window's total fields must exist as well before a signal arrives, because invalidaCalculo calls
// limpaTotais.
void TfrmExp_BPA::ligaComuns()
{
    for (QWidget* w : {static_cast<QWidget*>(edtUPSResp), static_cast<QWidget*>(edtGeraUPS)}) w->installEventFilter(this);
    connect(spbtnPesqUPSResp, &QToolButton::clicked, this, &TfrmExp_BPA::spbtnPesqUPSRespClick);
    connect(sbtCompetAnterior, &QToolButton::clicked, this, [this] { TFuncaoGeral::MudaCompetencia(edtCompet, false); });
    connect(btnPesqUPS, &QPushButton::clicked, this, &TfrmExp_BPA::btnPesqUPSClick);
    connect(btnIncluiTodas, &QPushButton::clicked, this, &TfrmExp_BPA::btnIncluiTodasClick);
    connect(spbtnArquivo, &QToolButton::clicked, this, &TfrmExp_BPA::spbtnArquivoClick);
    connect(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // edtArquivo is left out on purpose of the rule: choosing another file does not change the
    // calculated rows, so they stay valid.
    for (QLineEdit* e : {edtUPSResp, edtCompet, edtGeraUPS})
        connect(e, &QLineEdit::textChanged, this, &TfrmExp_BPA::invalidaCalculo);
    connect(cklFinanciamento, &QListWidget::itemChanged, this, &TfrmExp_BPA::invalidaCalculo);
}

// F2 in either unit field opens its search and is consumed. FocusOut only triggers the field's
// check and still goes on to the base class, so the widget finishes its own focus handling. Qt
// also sends FocusOut when the window loses activation, so the checks can run without the user
// moving to another field.
bool TfrmExp_BPA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtUPSResp) return spbtnPesqUPSRespClick(), true;
        if (watched == edtGeraUPS) return btnPesqUPSClick(), true;
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == edtUPSResp) edtUPSRespExit();
        else if (watched == edtGeraUPS) edtGeraUPSExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Fills the defaults on each showing. m_lendo stays true throughout, otherwise setting the fields
// and adding checkable items would run invalidaCalculo for changes the user did not make.
void TfrmExp_BPA::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    m_lendo = true;
    btnExportar->setEnabled(false);
    edtCompet->setText(TFuncaoGeral::DataHoraServidor().date().toString(QStringLiteral("MM/yyyy")));
    edtUPSResp->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    // setText moves no focus, so the exit check is called by hand to load the name and the CNES of
    // the default unit.
    edtUPSRespExit();
    cklFinanciamento->clear();
    for (const QVariantList& r : Conexao()->select(QStringLiteral(" select distinct tpfinanc from procednovo "))) {
        const QString t = r.at(0).toString().trimmed();
        // The query can return a null and one or more blank texts as distinct values; after
        // trimming they are the same entry, and only the first one is added.
        if (t.isEmpty() && !cklFinanciamento->findItems(kNaoInformado, Qt::MatchExactly).isEmpty()) continue;
        auto* item = new QListWidgetItem(t.isEmpty() ? kNaoInformado : t, cklFinanciamento);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_lendo = false;
}

// The totals are cleared even when no calculation stands, but the status text and the export
// button change only when a finished one becomes stale. While m_lendo is set nothing happens at
// all.
void TfrmExp_BPA::invalidaCalculo()
{
    if (m_lendo) return;
    limpaTotais();
    if (!m_calculado) return;
    m_calculado = false;
    btnExportar->setEnabled(false);
    edtStatus->setText(QStringLiteral("Calcule novamente"));
}

// Unlike invalidaCalculo it ignores m_lendo and leaves the status text alone, since the caller
// goes on to set its own.
void TfrmExp_BPA::descartaCalculo()
{
    limpaTotais();
    m_calculado = false;
    btnExportar->setEnabled(false);
}

QString TfrmExp_BPA::IndividualizadoPorConsolidado()
{
    const QString f = TFuncaoConfig::LeConfigAux(QStringLiteral("BPA_INDIV_P_CONSOL"), QStringLiteral("F")).trimmed();
    return f.isEmpty() ? QStringLiteral("N") : f.toUpper();
}

// QLineEdit leaves the blank characters of its mask out of text(), so an untouched field reads
// back as "/". The padded form is compared too.
bool TfrmExp_BPA::competenciaEmBranco() const
{
    return edtCompet->text() == competenciaVazia() || edtCompet->text().trimmed() == QLatin1String("/");
}

QString TfrmExp_BPA::competenciaAnoMes() const { return TFuncaoGeral::CompetenciaAnoMes(edtCompet->text()); }

// Resolves the typed unit into its name and CNESResponsavel. An empty, refused or unknown code
// leaves both empty, and spbtnArquivoClick then stops because it needs the CNES for the file name.
void TfrmExp_BPA::edtUPSRespExit()
{
    const QString c = edtUPSResp->text().trimmed();
    if (c.isEmpty()) {
        edtNomeUPSResp->clear();
        CNESResponsavel.clear();
        return;
    }
    const bool admin = dmGeral && dmGeral->CodigoUsuario == QLatin1String("1");
    QList<qint64> permitidas;
    QString ruim;
    const QString lista = dmConexao ? dmConexao->UnidadesPermitidas : QString();
    // The result is ignored because a list with a bad item comes back empty, the same as no list;
    // a user other than "1" then falls back to the unit of the session.
    CodigosDigitados(TFuncaoGeral::RemoveParenteses(lista), permitidas, ruim);
    if (!admin && permitidas.isEmpty() && dmConexao) permitidas << dmConexao->CodigoUnidade.toLongLong();
    if (!admin && !permitidas.contains(c.toLongLong())) {
        edtNomeUPSResp->clear();
        CNESResponsavel.clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário NÃO tem permissão para acessar esta UPS"), edtUPSResp);
        return;
    }
    const auto r = Conexao()->select(QStringLiteral("Select nfan, CodCNES from ups where cod = ?"), {c.toLongLong()});
    edtNomeUPSResp->setText(r.isEmpty() ? QString() : r.first().at(0).toString());
    CNESResponsavel = r.isEmpty() ? QString() : r.first().at(1).toString().trimmed();
}

// Offers user "1" all the units and other users just the permitted ones, with the session's unit
// standing in for an empty list. The chosen code then passes through edtUPSRespExit like a typed
// one.
void TfrmExp_BPA::spbtnPesqUPSRespClick()
{
    QList<qint64> permitidas;
    QString ruim;
    CodigosDigitados(TFuncaoGeral::RemoveParenteses(dmConexao ? dmConexao->UnidadesPermitidas : QString()), permitidas, ruim);
    const bool admin = dmGeral && dmGeral->CodigoUsuario == QLatin1String("1");
    if (permitidas.isEmpty() && dmConexao) permitidas << dmConexao->CodigoUnidade.toLongLong();
    QStringList codigos;
    for (qint64 c : permitidas) codigos << QString::number(c);
    const TPesquisaUPS ps = pesquisaUPS();
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), ps.largCodigo);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QString(), ps.largNome);
    if (ps.comCNES) p->AdicionaColuna(QStringLiteral("CodCNES"), QStringLiteral("CNES"), QString(), 60);
    const QString colunas = ps.comCNES ? QStringLiteral("Select Cod, nfan as Nome, CodCNES, NFAN from ups")
                                       : QStringLiteral("Select Cod, nfan as Nome from ups");
    // The codes come from the session's own list of numbers, never from typed text.
    const QString sql = admin ? colunas + QStringLiteral(" order by nfan")
                              : colunas + QStringLiteral(" where Cod in (") + codigos.join(QLatin1Char(','))
                                    + QStringLiteral(") order by nfan");
    const QString c = p->Pesquisa(ps.titulo, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    if (c.isEmpty()) return;
    edtUPSResp->setText(c);
    edtUPSRespExit();
    edtCompet->setFocus(Qt::OtherFocusReason);
}

// Splits the text at commas and keeps the order typed, dropping repeats and empty items: "3, 5-8,
// 6" gives 3, 5, 6, 7, 8. Empty text is valid and gives an empty list, so callers that need a unit
// must check for that themselves.
bool TfrmExp_BPA::CodigosDigitados(const QString& texto, QList<qint64>& codigos, QString& itemInvalido)
{
    codigos.clear();
    // At most nine digits, so the conversion to qint64 cannot overflow.
    static const QRegularExpression umCodigo(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression faixa(QStringLiteral("^(\\d{1,9})\\s*-\\s*(\\d{1,9})$"));
    for (const QString& bruto : texto.split(QLatin1Char(','))) {
        const QString item = bruto.trimmed();
        if (item.isEmpty()) continue;
        if (umCodigo.match(item).hasMatch()) {
            if (!codigos.contains(item.toLongLong())) codigos << item.toLongLong();
            continue;
        }
        const auto m = faixa.match(item);
        // A range must not run backwards and may span at most 100000 codes: "1-100000" differs by
        // 99999 and is accepted, "1-100001" is refused, and so is "8-5". The limit keeps a
        // mistyped range from filling the list with codes.
        if (m.hasMatch() && m.captured(1).toLongLong() <= m.captured(2).toLongLong()
            && m.captured(2).toLongLong() - m.captured(1).toLongLong() < 100000) {
            for (qint64 c = m.captured(1).toLongLong(); c <= m.captured(2).toLongLong(); ++c)
                if (!codigos.contains(c)) codigos << c;
            continue;
        }
        // One bad item voids the whole list, so a caller never works with just the part before it.
        itemInvalido = item;
        codigos.clear();
        return false;
    }
    return true;
}

// Only warns and leaves the text as typed; ListaUnidadesGeradas parses it again when calculating.
// The check stops at the first code not found in ups.
void TfrmExp_BPA::edtGeraUPSExit()
{
    if (edtGeraUPS->text().trimmed().isEmpty()) return;
    QList<qint64> codigos;
    QString ruim;
    if (!CodigosDigitados(edtGeraUPS->text(), codigos, ruim)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Item inválido em Gerar UPS: [") + ruim + QStringLiteral("]"), edtGeraUPS);
        return;
    }
    QString associada;
    for (qint64 c : codigos) {
        const auto r = Conexao()->select(QStringLiteral("Select nfan, geraunidade, CodCNES from ups where cod = ?"), {c});
        if (r.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("UPS inexistente não preenchido "), edtGeraUPS);
            return;
        }
        // A null geraunidade, or one equal to the unit's own code, means the unit reports for
        // itself. With several associated units in the list, the message names the target of the
        // last one.
        const QVariant gera = r.first().at(1);
        if (!gera.isNull() && gera.toLongLong() != c) associada = gera.toString();
    }
    if (!associada.isEmpty())
        TFuncaoGeral::Mensagem(QStringLiteral("Esta UPS esta associada a UPS.: [") + associada + QStringLiteral("]"), edtGeraUPS);
}

void TfrmExp_BPA::btnPesqUPSClick()
{
    const TPesquisaUPS ps = pesquisaUPS();
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), ps.largCodigo);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QString(), ps.largNomeGerar);
    if (ps.comCNES) p->AdicionaColuna(QStringLiteral("CodCNES"), QStringLiteral("CNES"), QString(), 60);
    const QString c = p->Pesquisa(QStringLiteral("UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"), ps.sqlGerar, false);
    if (c.isEmpty()) return;
    const QVariant gera = Conexao()->selectValue(QStringLiteral("Select geraunidade from ups where cod = ?"), {c.toLongLong()});
    // A unit that reports through another is refused here, as ListaUnidadesGeradas brings it in
    // when the unit it reports through is typed.
    if (!gera.isNull() && gera.toLongLong() != c.toLongLong()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A UPS ") + c + QStringLiteral(" está associada a UPS ") + gera.toString());
        return;
    }
    TFuncaoConfig::AcrescentaRetornoPesquisa(edtGeraUPS, c);
    spbtnArquivo->setFocus(Qt::OtherFocusReason);
}

// Takes just the units that report for themselves; the associated ones follow through
// ListaUnidadesGeradas.
void TfrmExp_BPA::btnIncluiTodasClick()
{
    for (const QVariantList& r : Conexao()->select(QStringLiteral("Select Cod, geraunidade from ups order by cod")))
        if (r.at(1).isNull() || r.at(1).toLongLong() == r.at(0).toLongLong())
            TFuncaoConfig::AcrescentaRetornoPesquisa(edtGeraUPS, r.at(0).toString());
}

// With 10 typed and unit 12 having geraunidade 10, the result is 10, 12 and a notice for 12.
// Calculating again over the same text still returns 12 but shows no notice.
QList<qint64> TfrmExp_BPA::ListaUnidadesGeradas()
{
    QList<qint64> codigos;
    QString ruim;
    if (!CodigosDigitados(edtGeraUPS->text(), codigos, ruim)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Item inválido em Gerar UPS: [") + ruim + QStringLiteral("]"), edtGeraUPS);
        return {};
    }
    // The loop walks a copy because codigos grows inside it. Units added on the way are therefore
    // not searched in turn: the association is followed one level only.
    const QList<qint64> digitados = codigos;
    const bool mesmoTexto = edtGeraUPS->text() == m_avisoGerarUPS;
    if (!mesmoTexto) m_unidadesAvisadas.clear();
    for (qint64 c : digitados)
        for (const QVariantList& r : Conexao()->select(
                 QStringLiteral("Select cod from ups where geraunidade <> cod and geraunidade = ? order by cod"), {c})) {
            const qint64 outra = r.at(0).toLongLong();
            if (codigos.contains(outra)) continue;
            codigos << outra;
            if (m_unidadesAvisadas.contains(outra)) continue;
            m_unidadesAvisadas << outra;
            TFuncaoGeral::Mensagem(QStringLiteral("UPS ") + QString::number(outra) + QStringLiteral(" também será gerada !"));
        }
    m_avisoGerarUPS = edtGeraUPS->text();
    return codigos;
}

// Placeholders are positional, so the caller must append this text at the point that matches the
// order of params. An empty list would give "()", which is not valid SQL; preparaCalculo stops
// before that.
QString TfrmExp_BPA::emLista(const QList<qint64>& codigos, QVariantList& params)
{
    QStringList marcas;
    for (qint64 c : codigos) {
        marcas << QStringLiteral("?");
        params << c;
    }
    return QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// With "06" and the not-informed entry checked, the result for p.tpfinanc is " and ((p.tpfinanc in
// (?, ?)) or (p.tpfinanc is null))". The separate null test is needed because "in" does not match
// a null in SQL. The text starts with " and ", so it must follow an existing condition.
QString TfrmExp_BPA::condicaoFinanciamento(const QString& coluna, QVariantList& params) const
{
    QStringList marcas;
    bool naoInformado = false;
    for (int i = 0; i < cklFinanciamento->count(); ++i) {
        const QListWidgetItem* it = cklFinanciamento->item(i);
        if (it->checkState() != Qt::Checked) continue;
        marcas << QStringLiteral("?");
        if (it->text() == kNaoInformado) {
            naoInformado = true;
            params << QString();      // a blank type is "not informed" as well as a null one
        } else {
            params << it->text();
        }
    }
    // Nothing checked means no filter, not an empty result.
    if (marcas.isEmpty()) return QString();
    const QString em = coluna + QStringLiteral(" in (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    return naoInformado ? QStringLiteral(" and ((") + em + QStringLiteral(") or (") + coluna + QStringLiteral(" is null))")
                        : QStringLiteral(" and ") + em;
}

// Keeps the name, abbreviation and document number for the header that gravaArquivo writes later,
// so they are those of the moment of calculating. A code that is not a number converts to 0 and is
// looked up as such.
bool TfrmExp_BPA::leResponsavel()
{
    const auto r = Conexao()->select(QStringLiteral("Select razao, sigla, cpfcnpj from ups where cod = ?"),
                                     {edtUPSResp->text().trimmed().toLongLong()});
    if (edtUPSResp->text().trimmed().isEmpty() || r.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a UPS Responsável pelas Informações."), edtUPSResp);
        return false;
    }
    m_razao = r.first().at(0).toString();
    m_sigla = r.first().at(1).toString();
    // The punctuation is dropped: "12.345/6-7" becomes "1234567".
    m_cpfCnpj = r.first().at(2).toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return true;
}

// Both findings are only notices and do not stop the calculation.
void TfrmExp_BPA::avisosProducao()
{
    const qint64 ruins = Conexao()
                             ->selectValue(QStringLiteral("select count(*) from agenda_exame e inner join tipo_exame t on t.cod = e.tipo "
                                                          "where t.proced_cod is not null and char_length(trim(e.comp)) <> 7"))
                             .toLongLong();
    if (ruins > 0) TFuncaoGeral::Mensagem(QStringLiteral("Formato da Competência nos Agendamentos está incorreto"));
    const QVariant ultima = Conexao()->selectValue(QStringLiteral("select max(inic_valid) from procedregistro"));
    if (ultima.isValid() && !ultima.isNull() && ultima.toDate() < QDate(2011, 1, 1))
        TFuncaoGeral::Mensagem(QStringLiteral("      Tabela de Procedimentos pode estar desatualizada.\r"
                                              "Ferramentas / Importação SUS / Consolidado -> Individualizado"));
}

// Runs the query and copies the whole result into m_linhas, so that exporting needs no second
// read. Returns false when no row came back. m_calculado stays false until calculoPronto, even if
// the query throws halfway.
bool TfrmExp_BPA::abreLinhas(const QString& sql, const QVariantList& params)
{
    m_linhas.clear();
    // The column positions and the field starts belong to the previous result; kept, they would
    // make Valor read the new rows at the wrong places.
    m_indices.clear();
    m_linhaLida = -1;
    m_calculado = false;
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    DbConnection* c = Conexao();
    auto tr = c->startReadTransaction();
    // The statement is declared after its transaction and so is destroyed before it.
    DbStatement st(*tr, sql);
    st.bindAll(params);
    st.open();
    m_colunas.clear();
    // Upper case here matches the upper-casing in Valor, which makes column lookup independent of
    // case.
    for (const DbColumn& col : st.columns()) m_colunas << col.name.toUpper();
    while (st.fetch()) {
        QByteArray b;
        for (int c = 0; c < m_colunas.size(); ++c) {
            if (c) b += kSeparador;
            const QVariant v = st.value(c);
            if (v.isNull()) b += kNulo;
            else b += v.toString().toUtf8();
        }
        m_linhas << b;
    }
    return !m_linhas.isEmpty();
}

// The order matters: refusals come first and the notices last, so these appear only when the
// calculation will go ahead. An empty unit list stops it, which covers an invalid item already
// reported by ListaUnidadesGeradas.
bool TfrmExp_BPA::preparaCalculo(QList<qint64>& unidades)
{
    if (edtGeraUPS->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a UPS para exportar."), edtGeraUPS);
        return false;
    }
    if (!leResponsavel()) return false;
    unidades = ListaUnidadesGeradas();
    if (unidades.isEmpty()) return false;
    avisosProducao();
    return true;
}

// Expects columns named PROCED and QTD. Valor gives a null for an unknown column, which converts
// to 0, so a renamed QTD would yield a total of 0 without any error.
qint64 TfrmExp_BPA::somaLinhas()
{
    TBPAControle controle;
    qint64 total = 0;
    for (int i = 0; i < NumeroLinhas(); ++i) {
        const qint64 q = Valor(i, "QTD").toLongLong();
        total += q;
        controle.Soma(Valor(i, "PROCED").toString(), q);
    }
    m_controle = controle.Valor();
    return total;
}

// Call it last, after abreLinhas and somaLinhas: it opens the way to export and gives back the
// "Calcular" button that was disabled for the run.
void TfrmExp_BPA::calculoPronto()
{
    edtStatus->setText(QStringLiteral("Preparado"));
    m_calculado = true;
    btnCalcular->setEnabled(true);
    btnExportar->setEnabled(true);
}

// Finds a field by the starts of its row, which are computed once per row. For the bytes 123, 1F,
// 1E, 1F, 7 the starts are 0, 4, 6 and the end mark 8; column 1 spans one byte at 4, the null
// mark, and column 2 is "7". An unknown column gives a null; linha must lie below NumeroLinhas.
QVariant TfrmExp_BPA::Valor(int linha, const char* coluna) const
{
    auto it = m_indices.constFind(coluna);
    if (it == m_indices.cend()) it = m_indices.insert(coluna, int(m_colunas.indexOf(QString::fromLatin1(coluna).toUpper())));
    const int i = *it;
    if (i < 0) return QVariant();
    const QByteArray& b = m_linhas.at(linha);
    if (linha != m_linhaLida) {
        // Each field starts after a separator; one more start past the end.
        m_inicios.clear();
        m_inicios.push_back(0);
        for (qsizetype p = b.indexOf(kSeparador); p >= 0; p = b.indexOf(kSeparador, p + 1)) m_inicios.push_back(p + 1);
        m_inicios.push_back(b.size() + 1);
        m_linhaLida = linha;
    }
    if (size_t(i) + 1 >= m_inicios.size()) return QString();
    const qsizetype ini = m_inicios[size_t(i)];
    // The next start lies one past the separator, hence the minus 1; the extra start at size + 1
    // makes the same sum work for the last field.
    const qsizetype fim = m_inicios[size_t(i) + 1] - 1;
    const QByteArrayView campo(b.constData() + ini, fim - ini);
    if (campo.size() == 1 && campo.at(0) == kNulo) return QVariant();
    return QString::fromUtf8(campo);
}

// Needs the CNES and a valid competence because the proposed name is built from them: "03/2024"
// passes month 3. Cancelling the dialog keeps the file chosen before.
void TfrmExp_BPA::spbtnArquivoClick()
{
    if (edtGeraUPS->text().trimmed().isEmpty() || CNESResponsavel.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("UPS não preenchida ou CNES inválido"));
        return;
    }
    if (!competenciaDoArquivoValida()) return;
    const QString pasta = pastaArquivos();
    QDir().mkpath(pasta);
    const QString nome = TBPALayout::NomeArquivo(CNESResponsavel, edtCompet->text().left(2).toInt());
    const QString escolhido = Dialogs::saveFileName(windowTitle(), QDir(pasta).filePath(nome));
    if (!escolhido.isEmpty()) edtArquivo->setText(escolhido);
}

bool TfrmExp_BPA::competenciaDoArquivoValida()
{
    if (TFuncaoGeral::CompetenciaValida(edtCompet->text(), 3, 0)) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Competência [") + edtCompet->text() + QStringLiteral("] inválida"), edtCompet);
    return false;
}

// The values are matched by position to the fields of TPesquisaUPS. An override's sqlGerar has to
// return Cod and Nome, and CodCNES as well when comCNES is true, since those are the columns the
// search shows.
TfrmExp_BPA::TPesquisaUPS TfrmExp_BPA::pesquisaUPS() const
{
    return {QStringLiteral("UPS"), 50, 260, true,
            QStringLiteral("Select Cod, Razao as nome, CodCNES, NFAN from ups order by Razao"), 260};
}

// linha is called once per row, in ascending order, and may throw EBPALayout to give up the
// export. Until commit succeeds an existing file of that name stays untouched, and after a failure
// the calculation stands, so the user can try again.
bool TfrmExp_BPA::gravaArquivo(const std::function<QString(int)>& linha, qint64 linhasProducao)
{
    QSaveFile f(edtArquivo->text());
    if (!f.open(QIODevice::WriteOnly)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível criar o arquivo ") + edtArquivo->text() + QStringLiteral(": ")
                               + f.errorString());
        return false;
    }
    edtStatus->setText(QStringLiteral("Exportando ..."));
    pbExportacao->setRange(0, NumeroLinhas());
    pbExportacao->setValue(0);
    pbExportacao->setVisible(true);
    try {
        TBPACabecalho c;
        c.competencia = competenciaAnoMes();
        c.linhas = linhasProducao;
        c.controle = m_controle;
        c.razao = m_razao;
        c.sigla = m_sigla;
        c.cpfCnpj = m_cpfCnpj;
        f.write(TBPALayout::BytesLinha(TBPALayout::Cabecalho(c)));
        for (int i = 0; i < NumeroLinhas(); ++i) {
            f.write(TBPALayout::BytesLinha(linha(i)));
            if (i % 500 == 0) {
                pbExportacao->setValue(i);
                // Repaints the bar during a long export while holding back user input, so no
                // button can be pressed or field changed in the middle of it.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
    } catch (const EBPALayout& e) {
        f.cancelWriting();
        pbExportacao->setVisible(false);
        edtStatus->setText(QStringLiteral("Preparado"));
        TFuncaoGeral::Mensagem(QStringLiteral("Exportação interrompida: ") + QString::fromStdString(e.what()));
        return false;
    }
    // The results of the single writes need no check: QSaveFile remembers a write error and commit
    // then returns false.
    if (!f.commit()) {
        pbExportacao->setVisible(false);
        edtStatus->setText(QStringLiteral("Preparado"));   // the calculation stands; nothing was exported
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar o arquivo ") + edtArquivo->text() + QStringLiteral(": ")
                               + f.errorString());
        return false;
    }
    pbExportacao->setVisible(false);
    edtStatus->setText(QStringLiteral("Exportado"));
    TFuncaoGeral::Mensagem(QStringLiteral("Arquivo exportado com sucesso. Campo de controle número: ")
                           + QString::number(m_controle));
    // Without the guard, clearing the units would run invalidaCalculo, which empties the totals
    // and replaces "Exportado" with "Calcule novamente" if the calculation still stands.
    m_lendo = true;
    edtGeraUPS->clear();
    edtArquivo->clear();
    m_lendo = false;
    // The units were just cleared, so a further export needs a new calculation.
    m_calculado = false;
    btnExportar->setEnabled(false);
    btnCalcular->setEnabled(true);
    return true;
}
