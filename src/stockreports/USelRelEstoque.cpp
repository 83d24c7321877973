/*
 * Holds what the stock reports share: a page header with cached name lookups, a row source that
 * chains a detail and a summary query, and a selection window with ready-made filter rows. A
 * window builds its filters with the Cria methods, turns them into conditions with PeriodoSQL and
 * FiltroMarcado and hands a layout and its statements to Emite. Emite fetches the first row, wraps
 * the statements in a TFonteEstoque, renders inside one transaction and opens the preview. Key and
 * focus actions of the edits sit in two maps, m_f2 and m_saida, which eventFilter consults. Errors
 * rise through ExecutaComTrataErro to pImprimir.
 */
#include "USelRelEstoque.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UListaCodigos.h"
#include "UDMConexao.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A filter row's caption as spoken ("&Almoxarifado:" -> "Almoxarifado") and
// as the object of its search button ("Pesquisar almoxarifado").
QString Falado(QString t)
{
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    // Removes a space that stood before the colon: "Classe :" is "Classe " after the chop and
    // "Classe" here.
    return t.trimmed();
}

QString Objeto(const QString& falado)
{
    QStringList palavras = falado.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words of two or more characters written wholly in capitals are taken as abbreviations and
    // kept; the rest is lowered, so "Tipo SUS" becomes "tipo SUS". A single capital letter is
    // lowered too.
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    return palavras.join(QLatin1Char(' '));
}
const QString kNaoInformado = QStringLiteral("Não Informado");
}

// ---------------------------------------------------------------- layout

TRelEstoque::TRelEstoque() : TRelEstoque(TPageOrientation::Portrait) {}

TRelEstoque::TRelEstoque(TPageOrientation orientacao)
{
    QuickRep1.Page.Orientation = orientacao;
    // Read after the orientation is set, since the content width depends on it; the positions
    // below are computed from it.
    Largura = QuickRep1.Page.contentWidth();
    TReportBand& ph = QuickRep1.PageHeader(24);
    PageHeaderBand1 = &ph;
    const TBrasaoSessao b = BrasaoSessao();
    if (!b.Figura.isNull()) ph.AddPicture(0, 0, 18, 18, b.Figura).fit(TPictureFit::KeepAspect);
    // Starts at 20, clear of the 18 wide picture, and ends at Largura - 40, which leaves a gap of
    // 2 before the date and page block at Largura - 38.
    ph.AddLabel(20, 0, Largura - 60, 6, b.Municipio).bold().size(11);
    ph.AddLabel(20, 6, Largura - 60, 5, b.Dizer).italic();
    qrlTitulo = &ph.AddLabel(20, 13, Largura - 20, 6, QString()).named(QStringLiteral("qrlTitulo")).bold().size(10);
    qrsData = &ph.AddLabel(Largura - 38, 0, 38, 5, QStringLiteral("Data: [DATE]")).right();
    qrsPagina = &ph.AddLabel(Largura - 38, 6, 38, 5, QStringLiteral("Página: [PAGE]")).right();
    ph.AddHLine(23);
}

// Turns a page whose header was already built. Right-aligned texts move to the new edge: the date,
// 38 wide, starts again at Largura - 38. Just the header items are moved, so call this before
// adding bands that take their positions from Largura.
void TRelEstoque::Paisagem()
{
    QuickRep1.Page.Orientation = TPageOrientation::Landscape;
    Largura = QuickRep1.Page.contentWidth();
    for (const auto& it : PageHeaderBand1->Items()) {
        if (it->Kind == TReportItemKind::Text && it->Align == TReportAlign::Right) it->X = Largura - it->W;
        if (it->Kind == TReportItemKind::Line) it->W = -1;
    }
}

// Looks a name up by its code and remembers it for the life of the layout, so a code repeated over
// many rows costs one query. A null or blank code gets the fallback text without a query.
QString TRelEstoque::NomeCadastro(const QString& sql, const QVariant& chave)
{
    const QString k = chave.toString().trimmed();
    if (chave.isNull() || k.isEmpty()) return kNaoInformado;
    // The statement is part of the key because the same code may exist in several tables; the
    // control character keeps the two parts apart.
    const QString cacheKey = sql + QLatin1Char('\x1f') + k;
    auto it = m_nomes.constFind(cacheKey);
    if (it != m_nomes.constEnd()) return *it;
    QVariant v;
    // While Emite runs, the lookup goes through its transaction and sees the same data as the
    // rows; outside of it the session's connection is used.
    if (Transacao) {
        v = Transacao->selectValue(sql, {chave});
    } else if (dmConexao) {
        v = dmConexao->SQLConexao.selectValue(sql, {chave});
    }
    // The fallback is stored as well, so a code without a name is not asked for again on each row.
    const QString nome = v.isValid() && !v.isNull() ? v.toString() : kNaoInformado;
    m_nomes.insert(cacheKey, nome);
    return nome;
}

QString TRelEstoque::NomeOrgao(const QVariant& codigo)
{
    return NomeCadastro(QStringLiteral("select nome from orgaoreq where cod = ?"), codigo);
}

QString TRelEstoque::NomeAlmoxarifado(const QVariant& codigo)
{
    return NomeCadastro(QStringLiteral("select nome_almoxarifado from almoxarifados where codi_almoxarifado = ?"), codigo);
}

QString TRelEstoque::NomeUnidadeMedida(const QVariant& codigo)
{
    return NomeCadastro(QStringLiteral("Select nome_unidades from unidadesdemedida where codi_unidades = ?"), codigo);
}

// ---------------------------------------------------------------- rows

namespace {
// Upper-cases the column names and numbers the repeated ones, so that each can be addressed:
// "nome", "Nome", "NOME" become NOME, NOME_1, NOME_2.
QStringList nomesUnicos(const QVector<DbColumn>& colunas, const QString& prefixo)
{
    QStringList nomes;
    for (const DbColumn& c : colunas) {
        const QString base = prefixo + c.name.toUpper();
        QString n = base;
        for (int i = 1; nomes.contains(n); ++i) n = base + QLatin1Char('_') + QString::number(i);
        nomes << n;
    }
    return nomes;
}
} // namespace

// Expects a detail statement that is open with its first row already fetched. The names are laid
// out as PARTE, the detail columns, then the summary columns with the prefix R_, and value()
// relies on exactly this order.
TFonteEstoque::TFonteEstoque(DbStatement& detalhe, DbStatement* resumo) : m_detalhe(detalhe), m_resumo(resumo)
{
    m_nomes << QStringLiteral("PARTE");
    const QStringList d = nomesUnicos(detalhe.columns(), QString());
    m_nDetalhe = int(d.size());
    m_nomes << d;
    if (m_resumo) m_nomes << nomesUnicos(m_resumo->columns(), QStringLiteral("R_"));
}

// m_parte drives the walk: up to 1 the detail rows are delivered, at 2 the summary rows, and 3 is
// the end, where further calls return false without fetching.
bool TFonteEstoque::next()
{
    if (m_parte <= 1) {
        // The first call must not fetch: Emite has already read that row to learn whether there is
        // any data, and another fetch would lose it.
        const bool tem = m_primeira || m_detalhe.fetch();
        m_primeira = false;
        if (tem) {
            m_parte = 1;
            return true;
        }
        m_parte = 2;
        if (!m_resumo) return false;
        // Opened once, after the last detail row; the summary rows then follow in the same call.
        m_resumo->open();
    }
    if (m_parte == 2 && m_resumo && m_resumo->fetch()) return true;
    m_parte = 3;
    return false;
}

// Columns of the part that is not current are null, so a summary row can't show values of the last
// detail row. With 3 detail columns, column 3 is detail value 2 and column 4 is summary value 0.
QVariant TFonteEstoque::value(int column) const
{
    if (column == 0) return m_parte;
    if (column <= m_nDetalhe) return m_parte == 1 ? m_detalhe.value(column - 1) : QVariant();
    return m_parte == 2 && m_resumo ? m_resumo->value(column - 1 - m_nDetalhe) : QVariant();
}

// ---------------------------------------------------------------- edits

void EditListaCodigos(QLineEdit* edit)
{
    if (!edit) return;
    // Typed or pasted, only the characters of a list go in.
    ListaCodigos::Prepara(edit, true);
}

// ---------------------------------------------------------------- window

TfrmSelRelEstoque::TfrmSelRelEstoque(QWidget* parent) : TfrmSelRelBase(parent)
{
    // Relies on the base class having set a QVBoxLayout. The filters go above what it already
    // holds, and the options directly below the filters.
    auto* lay = qobject_cast<QVBoxLayout*>(layout());
    Filtros = new QGridLayout;
    Opcoes = new QVBoxLayout;
    lay->insertLayout(0, Filtros);
    lay->insertLayout(1, Opcoes);
}

void TfrmSelRelEstoque::CriaPeriodo(const QString& inicial, const QString& final)
{
    mk_data_inicial = componente<QLineEdit>(this, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(this, "mk_data_final");
    const QString textos[] = {inicial, final};
    int i = 0;
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(90);
        // Needed for the entries in m_f2 and m_saida to work: eventFilter sees events just of
        // widgets on which it is installed.
        e->installEventFilter(this);
        Filtros->addWidget(rotulo(textos[i], e, this), m_linha, 0);
        Filtros->addWidget(e, m_linha, 1);
        ++m_linha;
        ++i;
        // F2 writes the session's date into the edit that has the focus.
        m_f2.insert(e, [e] { e->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy"))); });
    }
    m_saida.insert(mk_data_inicial, [this] { mk_data_inicialExit(); });
    m_saida.insert(mk_data_final, [this] { mk_data_finalExit(); });
}

TfrmSelRelEstoque::TFiltroLista TfrmSelRelEstoque::CriaFiltro(const char* nomeCk, const char* nomeEdt,
                                                              const char* nomeBtn, const QString& legenda,
                                                              std::function<void()> pesquisa)
{
    TFiltroLista f;
    f.ck = botao<QCheckBox>(this, nomeCk, legenda);
    f.edt = componente<QLineEdit>(this, nomeEdt);
    f.spbtn = botao<QToolButton>(this, nomeBtn, QStringLiteral("..."));
    // Without focus of its own, the button leaves the focus in the edit when clicked, so the
    // search doesn't set off the edit's exit action first.
    f.spbtn->setFocusPolicy(Qt::NoFocus);
    f.edt->setAccessibleName(Falado(legenda) + QStringLiteral(" (códigos)"));
    f.spbtn->setAccessibleName(QStringLiteral("Pesquisar ") + Objeto(Falado(legenda)));
    // Typed or pasted, only the characters of a list go in; a list still malformed
    // is refused, naming the filter, when the print reads it.
    ListaCodigos::Prepara(f.edt, true);
    // Sets the starting state by hand, because toggled is emitted when the tick changes and not on
    // creation.
    TFuncaoGeral::HabilitaEdit(f.ck, f.edt);
    f.edt->installEventFilter(this);
    Filtros->addWidget(f.ck, m_linha, 0);
    Filtros->addWidget(f.edt, m_linha, 1);
    Filtros->addWidget(f.spbtn, m_linha, 2);
    ++m_linha;
    // The pointers are copied out because f is a local variable and the connections outlive it.
    QCheckBox* ck = f.ck;
    QLineEdit* edt = f.edt;
    connect(ck, &QCheckBox::toggled, this, [ck, edt] { TFuncaoGeral::HabilitaEdit(ck, edt); });
    connect(f.spbtn, &QToolButton::clicked, this, [pesquisa] {
        if (pesquisa) pesquisa();
    });
    QToolButton* b = f.spbtn;
    // F2 goes through the button instead of calling the search directly, so it does nothing while
    // the button is disabled.
    m_f2.insert(f.edt, [b] { b->click(); });
    return f;
}

TfrmSelRelEstoque::TFiltroLista TfrmSelRelEstoque::CriaFiltroAlmox(const char* nomeCk, const char* nomeEdt,
                                                                   const char* nomeBtn, const QString& legenda,
                                                                   bool validaAoSair)
{
    // The entry is made before the filter exists, and the search captures its index rather than a
    // reference: later filters may make the vector move its elements. The widgets are filled in
    // below, before a click can happen. FormShow and ValidaAlmoxarifados walk this list, so a
    // warehouse filter made with CriaFiltro would be missed by both.
    m_almox.append(TFiltroLista());
    const int idx = int(m_almox.size()) - 1;
    TFiltroLista f = CriaFiltro(nomeCk, nomeEdt, nomeBtn, legenda, [this, idx] {
        TFuncaoLocal::PesquisaAlmoxarifado(m_almox[idx].ck, m_almox[idx].edt);
    });
    m_almox[idx] = f;
    if (validaAoSair) {
        QLineEdit* e = f.edt;
        m_saida.insert(e, [e] { TFuncaoLocal::ValidaAlmoxDigitados(e); });
    }
    return f;
}

QComboBox* TfrmSelRelEstoque::CriaCombo(const char* nomeCk, const char* nomeCmb, const QString& legenda,
                                        const QStringList& itens, QCheckBox** ck)
{
    auto* c = botao<QCheckBox>(this, nomeCk, legenda);
    auto* cmb = componente<QComboBox>(this, nomeCmb);
    cmb->addItems(itens);
    cmb->setAccessibleName(Falado(legenda) + QStringLiteral(" (valor)"));
    // Adding items to an empty combo box selects the first one; -1 clears that, so no value looks
    // chosen before the user picks one.
    cmb->setCurrentIndex(-1);
    TFuncaoGeral::HabilitaCombo(c, cmb);
    connect(c, &QCheckBox::toggled, this, [c, cmb] { TFuncaoGeral::HabilitaCombo(c, cmb); });
    Filtros->addWidget(c, m_linha, 0);
    Filtros->addWidget(cmb, m_linha, 1);
    ++m_linha;
    if (ck) *ck = c;
    return cmb;
}

QButtonGroup* TfrmSelRelEstoque::CriaRadio(const char* nome, const QString& titulo, const QStringList& itens, int padrao)
{
    auto* caixa = new QGroupBox(titulo, this);
    auto* l = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(QLatin1String(nome));
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        l->addWidget(b);
        // The id is the position in the list, which lets callers use checkedId as an array index;
        // reordering the captions changes the meaning of the ids.
        g->addButton(b, i);
    }
    // A default outside the list leaves every button unchecked, and Indice then returns -1.
    if (padrao >= 0 && padrao < itens.size()) g->button(padrao)->setChecked(true);
    Opcoes->addWidget(caixa);
    return g;
}

QCheckBox* TfrmSelRelEstoque::CriaOpcao(const char* nome, const QString& grupo, const QString& texto)
{
    auto* caixa = new QGroupBox(grupo, this);
    auto* l = new QHBoxLayout(caixa);
    auto* c = botao<QCheckBox>(caixa, nome, texto);
    l->addWidget(c);
    Opcoes->addWidget(caixa);
    return c;
}

int TfrmSelRelEstoque::Indice(QButtonGroup* grupo) const
{
    return grupo ? grupo->checkedId() : -1;
}

// F2 is consumed when the widget has an action for it. Leaving a widget runs its exit action but
// the event is still passed on, since the edit has to process its own loss of focus.
bool TfrmSelRelEstoque::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        auto it = m_f2.constFind(watched);
        if (it != m_f2.constEnd()) {
            (*it)();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto it = m_saida.constFind(watched);
        if (it != m_saida.constEnd()) (*it)();
    }
    return TfrmSelRelBase::eventFilter(watched, event);
}

void TfrmSelRelEstoque::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    // Windows that have no period leave the date edits null and skip this step.
    if (mk_data_inicial) TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, DiasPeriodo);
    for (const TFiltroLista& f : m_almox) TFuncaoLocal::PreencheAlmoxRelatorio(f.ck, f.edt);
}

void TfrmSelRelEstoque::mk_data_inicialExit()
{
    // The last argument is 1 when the start date was left and 0 when the end date was.
    TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 1);
}

void TfrmSelRelEstoque::mk_data_finalExit()
{
    TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 0);
}

QString TfrmSelRelEstoque::TextoData(const QLineEdit* edit)
{
    if (!edit) return QString();
    const QString t = edit->text();
    // With the input mask an untouched edit still returns its slashes, so a plain check for empty
    // text would not do; DataVazia decides, and an empty date comes back as an empty string.
    return TFuncaoGeral::DataVazia(t) ? QString() : t.trimmed();
}

QString TfrmSelRelEstoque::PeriodoSQL(const QString& campo) const
{
    return TFuncaoGeral::FiltroPeriodo(campo, TextoData(mk_data_inicial), TextoData(mk_data_final));
}

// Yields a condition for a ticked filter with text in it. Ticked but blank restricts nothing, the
// same as unticked.
QString TfrmSelRelEstoque::FiltroMarcado(const TFiltroLista& filtro, const QString& campo)
{
    if (!filtro.ck || !filtro.ck->isChecked() || filtro.edt->text().trimmed().isEmpty()) return QString();
    // The list is checked before it goes into the statement, and the caption tells the user which
    // filter is meant. Before "::" C++ looks up just namespaces, types and templates, so this name
    // is not taken for the method ListaCodigos of this class.
    ListaCodigos::Exige(filtro.edt, Falado(filtro.ck->text()));
    return TFuncaoGeral::FiltroListaMarcado(filtro.ck, campo, filtro.edt->text(), false);
}

// Gives the list as a value instead of a condition. A null string stands for "no filter", under
// the same rule as in FiltroMarcado.
QVariant TfrmSelRelEstoque::ListaCodigos(const TFiltroLista& filtro)
{
    if (!filtro.ck || !filtro.ck->isChecked() || filtro.edt->text().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    ListaCodigos::Exige(filtro.edt, Falado(filtro.ck->text()));
    return TFuncaoGeral::SeparaLista(filtro.edt->text(), QStringLiteral(","), true).join(QLatin1Char(','));
}

void RegistraComandoRelatorio(const QString& sql, const QString& tela)
{
    // A failure is recorded and goes no further, so the caller carries on with its report.
    try {
        TFuncaoConfig::GravaComandoSQL(sql, tela);
    } catch (const std::exception& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Registro do comando do relatório ") + tela, &e);
    }
}

void TfrmSelRelEstoque::PesquisaLista(const TFiltroLista& filtro, const QString& sql, const QString& nome,
                                      const QString& campoFiltro, const QVector<TColunaPesquisa>& colunas)
{
    // An unticked filter opens no search, since its edit takes no codes.
    if (!filtro.ck || !filtro.ck->isChecked()) return;
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    for (const TColunaPesquisa& c : colunas) pesquisa->AdicionaColuna(c.campo, c.titulo, c.alinhamento, c.largura);
    // The returned column is fixed as "Cod", so each statement passed in must deliver a column of
    // that name; PesquisaClasse renames CodRed for this reason.
    pesquisa->Pesquisa(nome, QStringLiteral("Cod"), campoFiltro, sql, false);
    TFuncaoConfig::AcrescentaRetornoPesquisa(filtro.edt);
}

void TfrmSelRelEstoque::PesquisaTipoMedicamento(const TFiltroLista& filtro)
{
    const QString sql = QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t ")
        + QStringLiteral(" on t.cod = n.tab_tipo_cod  where n.ativo = ") + TFuncaoGeral::TextoSQL(QStringLiteral("S"))
        + QStringLiteral(" and Upper(t.nome) = ") + TFuncaoGeral::TextoSQL(QStringLiteral("TIPO_MEDICAM"));
    PesquisaLista(filtro, sql, QStringLiteral("Tipo de Medicamento"), QStringLiteral("Nome"),
                  {{QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60},
                   {QStringLiteral("Nome"), QStringLiteral("Tipo de Medicamento"), QStringLiteral("E"), 270}});
}

void TfrmSelRelEstoque::PesquisaClasse(const TFiltroLista& filtro, bool material, const QString& tipo)
{
    // material picks the table, while the parameter tipo is just the ending of the window's title
    // and has nothing to do with the column tipo in the condition.
    const QString sql = material ? QStringLiteral("Select CodRed as Cod, Nome from Class_Material Where tipo = 0 Order by Nome")
                                 : QStringLiteral("Select CodRed as Cod, Nome from Class_Med      Where tipo = 0 Order by Nome");
    PesquisaLista(filtro, sql, QStringLiteral("Classe de ") + tipo, QStringLiteral("Nome"),
                  {{QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60},
                   {QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QStringLiteral("E"), 300}});
}

bool TfrmSelRelEstoque::ValidaAlmoxarifados()
{
    // Stops at the first warehouse filter that is refused; the ones after it are not checked in
    // that run.
    for (const TFiltroLista& f : m_almox)
        if (!TFuncaoLocal::ValidaAlmoxRelatorio(f.ck, f.edt)) return false;
    return true;
}

void TfrmSelRelEstoque::pImprimir()
{
    // Last stop for what Imprime throws. EAbort ends the print quietly; other standard exceptions
    // are recorded with their details while the user sees a general message.
    try {
        Imprime();
    } catch (const EAbort&) {
        // the message was shown where the action stopped
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

void TfrmSelRelEstoque::ExecutaComTrataErro(const std::function<void()>& construtor)
{
    try {
        construtor();
    } catch (const EAbort&) {
        // Passed on so that an abort ends the whole print in pImprimir instead of being reported
        // as an error.
        throw;
    } catch (const std::exception& e) {
        // A database error brings its own message text; for other exceptions what() is read as
        // UTF-8. After the report the method returns normally, so the caller can't tell from it
        // that the work failed.
        const auto* db = dynamic_cast<const DbError*>(&e);
        TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
    }
}

// Returns false, after the SemDados message, when the detail query has no row, and true once the
// preview has been closed. Parameters are bound to the detail statement alone, so the summary must
// carry its values in its text.
bool TfrmSelRelEstoque::Emite(TRelEstoque& relatorio, const QString& sqlDetalhe, const QString& sqlResumo,
                              const QVariantList& parametros)
{
    // Cleared first, so that after an empty or failed run it doesn't still hold the document of
    // the one before.
    UltimoDocumento.reset();
    // The log of the statement never stops the report.
    if (GravaSQL) RegistraComandoRelatorio(sqlDetalhe, windowTitle());
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // Detail, summary and lookups see the same database.
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    relatorio.Transacao = tr.get();
    // Takes the transaction away from the layout on every exit, exceptions included. Declared
    // after tr, it is destroyed before it, so the layout is not left with a pointer to a
    // transaction that has ended.
    struct Solta {
        TRelEstoque& r;
        ~Solta() { r.Transacao = nullptr; }
    } solta{relatorio};
    DbStatement detalhe(*tr, sqlDetalhe);
    if (!parametros.isEmpty()) detalhe.bindAll(parametros);
    detalhe.open();
    // This row is not lost: TFonteEstoque hands it out on its first next().
    if (!detalhe.fetch()) {
        TFuncaoGeral::Mensagem(SemDados);
        return false;
    }
    std::unique_ptr<DbStatement> resumo;
    if (!sqlResumo.isEmpty()) resumo = std::make_unique<DbStatement>(*tr, sqlResumo);
    TFonteEstoque linhas(detalhe, resumo.get());
    relatorio.Inicia();
    auto documento = relatorio.QuickRep1.Render(linhas);
    // Both cursors are closed, and the summary statement is released, before the commit of the
    // transaction they belong to. From here on linhas must not be read.
    detalhe.closeCursor();
    if (resumo) resumo->closeCursor();
    resumo.reset();
    // Committed before the preview, which is modal and may stay open for long; the rendered
    // document needs no transaction.
    tr->commit();
    UltimoDocumento = documento;
    TReportOutput::PreviewModal(documento, QApplication::activeWindow());
    return true;
}
